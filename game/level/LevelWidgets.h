// The widgets of the level screen's layout "VesmoUI_gamelayer_1.json", looked up once by name
// when the screen is set up. The pointers do not own: the widgets live as long as the screen.
#pragma once

#include <array>

#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "engine/ui/widgets/Widget.h"
#include "game/level/LevelState.h"

namespace level {

struct SeatWidgets {
    engine::ui::ImageView* panel = nullptr;        // "Image_23_%d"
    engine::ui::Widget* anchor = nullptr;          // "Image_23_%d_1"
    engine::ui::Widget* bubble = nullptr;          // "Image_23_%d_2"
    engine::ui::ImageView* dish = nullptr;         // "Image_23_%d_3"
    engine::ui::LoadingBar* patience = nullptr;    // "ProgressBar_%d_5"
};

struct ItemWidgets {
    engine::ui::Button* button = nullptr;          // "Button_daoju0%d"
    engine::ui::TextAtlas* count = nullptr;        // its "AtlasLabel_djs02"
    engine::ui::Widget* note = nullptr;            // its "Image_82"
    engine::ui::Text* noteText = nullptr;          // its "Label_83"
};

struct IngredientWidgets {
    engine::ui::Button* button = nullptr;          // "Button_shicai_%d"
    engine::ui::TextAtlas* stock = nullptr;        // "AtlasLabel_220_%d"
    engine::ui::Widget* soldOut = nullptr;         // "Image_shicaizd_0%d"
};

struct LevelWidgets {
    engine::ui::Widget* root = nullptr;
    std::array<SeatWidgets, kSeats> seats;
    std::array<IngredientWidgets, 13> ingredients;  // 1..12
    std::array<ItemWidgets, 5> items;               // 1..4
    std::array<engine::ui::Widget*, 7> boardSlots{};   // "Image_cbzs0%d", 1..6
    std::array<engine::ui::Button*, 3> cups{};         // "Button_anniu_%d", 5..7
    std::array<engine::ui::ImageView*, 4> starMarks{}; // "Image_gkx_0%d", 1..3
    std::array<engine::ui::Widget*, 4> goalMarks{};    // "Image_mbdctp_%d", 1..3
    engine::ui::Widget* board = nullptr;            // "Image_cbz01"
    engine::ui::ImageView* stove = nullptr;         // "Image_dcl"
    engine::ui::Widget* potBase = nullptr;          // "Image_112_huoguodi"
    engine::ui::CheckBox* make = nullptr;           // "CheckBox_anniu_1"
    engine::ui::Button* trash = nullptr;            // "Button_anniu_2"
    engine::ui::Button* recipeBook = nullptr;       // "Button_anniu_4"
    engine::ui::Button* repeat = nullptr;           // "Button_anniu_8"
    engine::ui::CheckBox* quality1 = nullptr;       // "CheckBox_zhiliang_1"
    engine::ui::CheckBox* quality2 = nullptr;       // "CheckBox_zhiliang_2"
    engine::ui::Button* pause = nullptr;            // "Button_pause"
    engine::ui::LoadingBar* cookingBar = nullptr;   // "ProgressBar_zhizuo"
    engine::ui::Widget* beltA = nullptr;            // "Panel_chuansongdai"
    engine::ui::Widget* beltB = nullptr;            // "Panel_chuansongdai_0"
    engine::ui::Widget* beltHeight = nullptr;       // "Image_movehuoguo"
    engine::ui::Widget* pots = nullptr;             // "Panel_huoguo"
    engine::ui::Widget* coins = nullptr;            // "Panel_9"
    engine::ui::TextAtlas* clock = nullptr;         // "AtlasLabel_daojishi"
    engine::ui::LoadingBar* clockBar = nullptr;     // "ProgressBar_djs"
    engine::ui::Widget* clockFrame = nullptr;       // "Image_shijian_kuang"
    engine::ui::Text* levelCaption = nullptr;       // "Label_guankashu"
    engine::ui::TextAtlas* coinCounter = nullptr;   // "AtlasLabel_jinbi_"
    engine::ui::Widget* coinIcon = nullptr;         // "Image_jinbi_39"
    engine::ui::TextAtlas* served = nullptr;        // "AtlasLabel_manyi"
    engine::ui::TextAtlas* unhappy = nullptr;       // "AtlasLabel_bumanyi"
    engine::ui::Widget* servedIcon = nullptr;       // "Image_manyi_2"
    engine::ui::LoadingBar* coinBar = nullptr;      // "ProgressBar_"
    engine::ui::Widget* rushBanner = nullptr;       // "Image_tsgk"
    engine::ui::ImageView* closingSign = nullptr;   // "Image_dayang"
    engine::ui::TextAtlas* diamonds = nullptr;      // "AtlasLabel_zhuanshi1_4"
    engine::ui::ImageView* background = nullptr;    // "Image_beijing"
    engine::ui::ImageView* floor = nullptr;         // "Image_diban"
    engine::ui::ImageView* tv = nullptr;            // "Image_bjds"
    engine::ui::ImageView* lamp = nullptr;          // "Image_bjdd"
    engine::ui::ImageView* luckyCat = nullptr;      // "Image_zcm"
    std::array<std::array<engine::ui::ImageView*, 9>, 2> beltPictures{};  // "Image_csd_%d_%d"

    // Looks every widget up under root (a name the layout lacks is a strict report); false when
    // one is missing.
    bool bind(engine::ui::Widget* root);
};

}  // namespace level
