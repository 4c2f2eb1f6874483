// Menu items with a normal and a selected image and a click call-back. A Menu sees
// touches before the layer: a touch that begins on a visible item is claimed (the layer
// never hears of it) and the item fires when that touch ends on it.
// Overlapping items: the topmost (last drawn) claims. While a claimed touch moves, the
// item shows its selected image only while the touch is over it. An item removed while
// its touch is held simply never fires.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace kite {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;
    static std::unique_ptr<MenuItem> create(const std::string& normalImage,
                                            const std::string& selectedImage, Callback onClick);

    void setSelected(bool s);
    bool isSelected() const { return selected_; }
    void activate();

private:
    Sprite* normal_ = nullptr;
    Sprite* selected_sprite_ = nullptr;
    bool selected_ = false;
    Callback onClick_;
};

class Menu : public Layer {
public:
    static std::unique_ptr<Menu> create();
    MenuItem* addItem(std::unique_ptr<MenuItem> item, int z = 0) { return addChild(std::move(item), z); }

    // Called by the director's touch dispatch with design-space points.
    // Returns true when the touch is claimed by an item.
    bool claimTouch(int id, Vec2 point);
    // True when `id` was claimed (and so must not reach the layer).
    bool ownsTouch(int id) const;
    void touchMoved(int id, Vec2 point);
    void touchEnded(int id, Vec2 point);

private:
    MenuItem* itemAt(Vec2 point);
    struct Claim {
        int id;
        MenuItem* item;
    };
    std::vector<Claim> claims_;
};

}  // namespace kite
