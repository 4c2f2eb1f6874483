// Stand-in scenes: what a scene of the chain leads to while its target is not built.
#include "app/StandInScene.h"

#include "app/Layout.h"
#include "app/SceneRegistry.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

// The panel covers the middle of the window, leaving a margin so it reads as a frame.
constexpr double kPanelFraction = 0.8;
// Made in memory, so the key is no asset path.
constexpr const char* kPanelTexture = "memory:stand-in-panel";
constexpr int kPanelPixels = 32;
constexpr int kBorderPixels = 2;

kite::Image panelImage() {
    kite::Image image;
    image.width = image.height = kPanelPixels;
    image.rgba.resize(size_t(kPanelPixels) * kPanelPixels * 4);
    for (int y = 0; y < kPanelPixels; ++y) {
        for (int x = 0; x < kPanelPixels; ++x) {
            bool border = x < kBorderPixels || y < kBorderPixels || x >= kPanelPixels - kBorderPixels ||
                          y >= kPanelPixels - kBorderPixels;
            uint8_t* p = &image.rgba[(size_t(y) * kPanelPixels + x) * 4];
            p[0] = border ? 90 : 200;
            p[1] = border ? 110 : 215;
            p[2] = border ? 140 : 230;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace

bool StandInLayer::init() {
    if (!kite::Layer::init()) return false;
    kite::Size win = kite::director().winSize();
    if (!kite::textureCache().find(kPanelTexture)) kite::textureCache().add(kPanelTexture, panelImage());
    kite::Sprite* panel = placeSprite(*this, win, "placeholder", imageFile(kPanelTexture), frac(0.5, 0.5), 0);
    panel->setScale(float(win.width * kPanelFraction / kPanelPixels), float(win.height * kPanelFraction / kPanelPixels));
    kite::log("stand-in %s", className_.c_str());
    return true;
}

std::unique_ptr<kite::Scene> makeStandInScene(const std::string& className) {
    auto layer = std::make_unique<StandInLayer>(className);
    if (!layer->init()) return nullptr;
    layer->setName(className);
    auto scene = std::make_unique<kite::Scene>();
    scene->setClassName(className);
    scene->addChild(std::move(layer));
    return scene;
}

void registerStandIn(const std::string& className) {
    SceneRegistry::instance().addStandIn(className, [className] { return makeStandInScene(className); });
}
