// The title's way into the parents' area.
#include "app/ParentsButton.h"

#include "app/ParentsArea.h"
#include "app/RestScreenLayer.h"

kite::MenuItem* addParentsButton(kite::Node& scene) {
    auto item = kite::MenuItem::create(kParentsButtonPicture, kParentsButtonPicture,
                                       [](kite::MenuItem*) { parentsArea().enter(); });
    item->setName("parentsButton");
    item->setPosition(kParentsButtonAt);
    auto menu = kite::Menu::create();
    menu->setName("parentsMenu");
    // At the origin the menu gives its item window positions.
    menu->setPosition(0, 0);
    kite::MenuItem* added = menu->addItem(std::move(item));
    scene.addChild(std::move(menu), 0);
    return added;
}
