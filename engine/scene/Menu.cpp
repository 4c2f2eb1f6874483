// Menu items (a normal and a selected image, one shown at a time) and the menu that
// claims the touches beginning on its visible items.
#include "engine/scene/Menu.h"

#include <algorithm>

namespace kite {

namespace {

Sprite* addImage(MenuItem& item, const std::string& path) {
    auto sprite = Sprite::create(path);
    Size size = sprite->contentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    return item.addChild(std::move(sprite));
}

// Whether a design-space point lies on the item (in the menu's space, edges included).
bool covers(const Menu& menu, const MenuItem& item, Vec2 point) {
    return item.isVisible() && item.boundingBox().containsPoint(menu.convertToNodeSpace(point));
}

bool isChildOf(const Menu& menu, const Node* node) {
    return std::any_of(menu.children().begin(), menu.children().end(),
                       [node](const auto& c) { return c.get() == node; });
}

}  // namespace

std::unique_ptr<MenuItem> MenuItem::create(const std::string& normalImage,
                                           const std::string& selectedImage, Callback onClick) {
    auto item = std::unique_ptr<MenuItem>(new MenuItem());
    item->normal_ = addImage(*item, normalImage);
    item->selected_sprite_ = addImage(*item, selectedImage);
    item->setContentSize(item->normal_->contentSize());
    // Both images are centred on the item, whatever the selected image's size.
    item->selected_sprite_->setPosition(item->normal_->position());
    item->onClick_ = std::move(onClick);
    item->setSelected(false);
    return item;
}

void MenuItem::setSelected(bool s) {
    selected_ = s;
    if (normal_) normal_->setVisible(!s);
    if (selected_sprite_) selected_sprite_->setVisible(s);
}

void MenuItem::activate() {
    // A copy, so a click that rebuilds the menu cannot destroy the running call-back.
    Callback click = onClick_;
    if (click) click(this);
}

std::unique_ptr<Menu> Menu::create() { return std::unique_ptr<Menu>(new Menu()); }

MenuItem* Menu::itemAt(Vec2 point) {
    // Topmost first: children are kept in draw order.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && covers(*this, *item, point)) return item;
    }
    return nullptr;
}

bool Menu::claimTouch(int id, Vec2 point) {
    // A new touch with a known id means the old one's end was lost (a transition ate it).
    std::erase_if(claims_, [&](const Claim& c) {
        if (c.id != id) return false;
        if (isChildOf(*this, c.item)) c.item->setSelected(false);
        return true;
    });
    if (!isVisible()) return false;
    MenuItem* item = itemAt(point);
    if (!item) return false;
    claims_.push_back({id, item});
    item->setSelected(true);
    return true;
}

bool Menu::ownsTouch(int id) const {
    return std::any_of(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
}

void Menu::touchMoved(int id, Vec2 point) {
    auto claim = std::find_if(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
    if (claim == claims_.end()) return;
    // The item may have been removed since the touch began.
    if (isChildOf(*this, claim->item)) claim->item->setSelected(covers(*this, *claim->item, point));
}

void Menu::touchEnded(int id, Vec2 point) {
    auto claim = std::find_if(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
    if (claim == claims_.end()) return;
    MenuItem* item = claim->item;
    claims_.erase(claim);
    if (!isChildOf(*this, item)) return;
    item->setSelected(false);
    if (covers(*this, *item, point)) item->activate();
}

}  // namespace kite
