// Shared set-up for the engine tests: a fresh director with the event log captured,
// and a few builders for scenes and image-less sprites.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace kite::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        eventLog().setCapture(true);
        eventLog().clear();
    }
    void TearDown() override {
        Director::instance().reset();
        eventLog().setCapture(false);
        eventLog().clear();
    }

    Director& director() { return Director::instance(); }

    // A scene of the given class holding one plain layer, which `layer` receives.
    static std::unique_ptr<Scene> makeScene(const std::string& className, Layer** layer = nullptr) {
        auto scene = std::make_unique<Scene>();
        scene->setClassName(className);
        Layer* l = scene->addChild(std::make_unique<Layer>());
        if (layer) *layer = l;
        return scene;
    }

    // Runs a scene with one layer and returns that layer.
    Layer* runScene(const std::string& className = "TestScene") {
        Layer* layer = nullptr;
        director().runWithScene(makeScene(className, &layer));
        return layer;
    }

    static Sprite* addBox(Node& parent, const std::string& name, Size size = {10, 10}, Vec2 position = {}) {
        Sprite* s = parent.addChild(Sprite::createWithRect(size));
        s->setName(name);
        s->setPosition(position);
        return s;
    }

    void ticks(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) director().tick(dt);
    }
};

// A running scene whose layer holds one image-less sprite, `node`, for the action tests.
class OneNodeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = runScene();
        node = addBox(*layer, "node");
    }
    Layer* layer = nullptr;
    Sprite* node = nullptr;
};

}  // namespace kite::testing
