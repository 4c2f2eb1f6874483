// A character's faces, one shown at a time: the mother's, the newborn's, the bathing
// baby's. A scene's faces are told apart either by visibility or by opacity (255 shown,
// 0 not), as its pictures were made to be; the switch keeps to that one way.
//
//   faces = FaceSwitch(FaceSwitch::By::Opacity, {faceSad, faceSmile1, faceSmile2});
//   faces.show(faceSmile2);   // the gentle smile, and no other face
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Sprite.h"

class FaceSwitch {
public:
    enum class By { Visibility, Opacity };

    FaceSwitch() = default;
    FaceSwitch(By by, std::initializer_list<kite::Sprite*> faces) : by_(by), faces_(faces) {}

    // `face` shows, every other face of the character does not.
    void show(const kite::Sprite* face) const {
        for (kite::Sprite* f : faces_) {
            if (by_ == By::Visibility)
                f->setVisible(f == face);
            else
                f->setOpacity(f == face ? 255 : 0);
        }
    }

private:
    By by_ = By::Visibility;
    std::vector<kite::Sprite*> faces_;
};
