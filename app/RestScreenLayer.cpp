// The rest screen's overlay: the sleeping picture and the parents' control.
#include "app/RestScreenLayer.h"

#include "engine/director/Director.h"

namespace {

constexpr const char* kRestPicture = "parents/rest.png";

}  // namespace

std::unique_ptr<RestScreenLayer> RestScreenLayer::create(std::function<void()> parents) {
    std::unique_ptr<RestScreenLayer> layer(new RestScreenLayer(std::move(parents)));
    layer->build();
    return layer;
}

RestScreenLayer::RestScreenLayer(std::function<void()> parents) : parents_(std::move(parents)) {
    setName("restScreen");
    setTouchEnabled(true);
}

void RestScreenLayer::build() {
    const kite::Size win = contentSize();
    auto picture = kite::Sprite::create(kRestPicture);
    picture->setName("restPicture");
    picture->setPosition(win.width / 2, win.height / 2);
    // Whatever its size, it covers the whole window.
    const kite::Size size = picture->contentSize();
    if (size.width > 0 && size.height > 0) picture->setScale(win.width / size.width, win.height / size.height);
    addChild(std::move(picture));

    auto button = kite::Sprite::create(kParentsButtonPicture);
    button->setName("parentsButton");
    button->setPosition(kParentsButtonAt);
    button_ = addChild(std::move(button), 1);
}

void RestScreenLayer::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    for (const kite::Touch& touch : touches) {
        if (!button_->boundingBox().containsPoint(kite::director().convertToGL(touch.location))) continue;
        // The gate takes the overlay's place: the rest of the set is not this layer's.
        std::function<void()> parents = parents_;
        if (parents) parents();
        return;
    }
}
