// How every scene is built: `create` makes the layer and runs its init (nothing on
// failure), `scene` wraps the layer in an engine scene named after the class.
//
//   class MainScene : public kite::Layer, public SceneSkeleton<MainScene> {
//   public:
//       static constexpr const char* className = "MainScene";
//       bool init() override;   // calls kite::Layer::init() first
//   };
//
// Members are value-initialised (null, false, 0) by their default member initialisers
// before init runs. Every scene layer hears one gesture at a time (kite::TouchMode::
// OneGesture): a second finger neither moves nor drops what the first one holds.
#pragma once

#include <memory>

#include "engine/scene/Layer.h"

template <class T>
class SceneSkeleton {
public:
    static std::unique_ptr<T> create() {
        std::unique_ptr<T> layer(new T());
        layer->setTouchMode(kite::TouchMode::OneGesture);
        if (!layer->init()) return nullptr;
        layer->setName(T::className);
        return layer;
    }

    // Null when the layer's creation failed. The scene registry, which builds every
    // scene the game shows, starts the texture use mark of the build before this runs.
    static std::unique_ptr<kite::Scene> scene() {
        auto layer = create();
        if (!layer) return nullptr;
        auto scene = std::make_unique<kite::Scene>();
        scene->setClassName(T::className);
        scene->addChild(std::move(layer));
        return scene;
    }
};
