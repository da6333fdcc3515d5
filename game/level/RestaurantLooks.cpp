#include "game/level/RestaurantLooks.h"

#include <string>

#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace level {
namespace {

// "daojushengji/%s0%d_b.png" with the facility's image key and a picture number.
std::string facilityPicture(const std::string& image, int n) {
    return "daojushengji/" + image + "0" + std::to_string(n) + "_b.png";
}

// The grade of a facility level: 1 up to 5, 2 for 6 to 10, 3 from 11.
int grade(int level) { return level <= 5 ? 1 : level <= 10 ? 2 : 3; }

// The picture of the decoration equipped in slot, "" when none is.
std::string decorationPicture(const UserData& user, int slot) {
    const int decoration = user.getZhuangShi(slot);
    if (decoration <= 0) return {};
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/zhuangshi.xml", std::to_string(decoration),
                                                                       "tupian");
}

// Shows the picture of the decoration equipped in slot, or hides the widget when none is.
void showDecoration(engine::ui::ImageView* widget, const UserData& user, int slot) {
    const std::string picture = decorationPicture(user, slot);
    widget->setVisible(!picture.empty());
    if (!picture.empty()) widget->loadTexture(picture);
}

}  // namespace

void applyRestaurantLooks(LevelWidgets& w, UserData& user) {
    user.init_zhuangshiData();
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    for (int i = 1; i <= 14; ++i) {
        const std::string row = std::to_string(i <= 8 ? 1000 + i : 1009);
        const std::string image = tables->getXmlCCStringForName("xml/daoju.xml", row, "image");
        const std::string picture = facilityPicture(image, user.getDaoJuPinZhi(i) + 1);
        switch (i) {
        case 1: showDecoration(w.tv, user, 2); break;
        case 2:
            for (auto& belt : w.beltPictures)
                for (int n = 1; n <= 8; ++n) belt[n]->loadTexture(picture);
            break;
        case 3: w.stove->loadTexture(picture); break;
        case 4: {
            const std::string wall = decorationPicture(user, 1);
            w.background->loadTexture(wall.empty() ? "daojushengji/zhuangxiu01_b.jpg" : wall);
            break;
        }
        case 5: showDecoration(w.luckyCat, user, 5); break;
        case 6:
            for (engine::ui::Button* cup : w.cups) {
                cup->setVisible(user.getGuanKaTh() >= 3);
                if (user.getGuanKaTh() >= 3) cup->loadTextureNormal(picture);
            }
            break;
        case 7: showDecoration(w.lamp, user, 3); break;
        case 8: w.floor->loadTexture(facilityPicture(image, grade(user.getChuJuLevel(i)))); break;
        default: w.seats[i - 9].panel->loadTexture(picture); break;
        }
    }
}

}  // namespace level
