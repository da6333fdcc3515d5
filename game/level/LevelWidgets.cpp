/*
 * Fills the level screen's widget pointers in a single pass over the layout, with names built from
 * fixed stems and running numbers. The lookup goes on after a miss, so further absent names still
 * come up in the same run, and one flag collects the outcome. A false result can therefore leave
 * some pointers set and others null, and the caller has to test it before using the fields.
 */
#include "game/level/LevelWidgets.h"

#include <string>

#include "engine/ui/WidgetFinder.h"

namespace level {
namespace {

// The widget called name under root, as a T; a miss clears ok.
template <class T = engine::ui::Widget>
T* seek(engine::Node* root, const std::string& name, bool& ok) {
    T* found = engine::ui::seekWidget<T>(root, name);
    // ok is lowered here and never raised again, so a later hit cannot cover an earlier miss.
    if (!found) ok = false;
    return found;
}

// std::to_string makes the sum a string; adding n to the bare pointer would move the pointer
// instead. numbered("Image_23_", 2) gives "Image_23_2".
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

}  // namespace

bool LevelWidgets::bind(engine::ui::Widget* layout) {
    using namespace engine::ui;
    root = layout;
    // A null layout ends here, before the other fields are touched.
    if (!root) return false;
    bool ok = true;
    for (int s = 0; s < kSeats; ++s) {
        // The parts of a seat hang on its stem: seat 2 has "Image_23_2" and "Image_23_2_1", but
        // its bar is "ProgressBar_2_5".
        const std::string stem = numbered("Image_23_", s);
        SeatWidgets& seat = seats[s];
        seat.panel = seek<ImageView>(root, stem, ok);
        seat.anchor = seek(root, stem + "_1", ok);
        seat.bubble = seek(root, stem + "_2", ok);
        seat.dish = seek<ImageView>(root, stem + "_3", ok);
        seat.patience = seek<LoadingBar>(root, "ProgressBar_" + std::to_string(s) + "_5", ok);
    }
    // Indices follow the layout's numbers, so slot 0 stays null. The 0 in "Image_shicaizd_0"
    // belongs to the stem and is no padding: ingredient 10 looks for "Image_shicaizd_010".
    for (int i = 1; i <= 12; ++i) {
        IngredientWidgets& ingredient = ingredients[i];
        ingredient.button = seek<Button>(root, numbered("Button_shicai_", i), ok);
        ingredient.stock = seek<TextAtlas>(root, numbered("AtlasLabel_220_", i), ok);
        ingredient.soldOut = seek(root, numbered("Image_shicaizd_0", i), ok);
    }
    for (int n = 1; n <= 4; ++n) {
        ItemWidgets& item = items[n];
        item.button = seek<Button>(root, numbered("Button_daoju0", n), ok);
        // The three parts have the same names for all four items, so they are searched under their
        // own button. Without a button there is nowhere to search, and ok is already false.
        if (!item.button) continue;
        item.count = seek<TextAtlas>(item.button, "AtlasLabel_djs02", ok);
        item.note = seek(item.button, "Image_82", ok);
        item.noteText = seek<Text>(item.button, "Label_83", ok);
    }
    for (int k = 1; k <= 6; ++k) boardSlots[k] = seek(root, numbered("Image_cbzs0", k), ok);
    // The names run from 5 to 7 while the array starts at 0: cups[0] is "Button_anniu_5".
    for (int k = 0; k < 3; ++k) cups[k] = seek<Button>(root, numbered("Button_anniu_", k + 5), ok);
    for (int k = 1; k <= 3; ++k) {
        starMarks[k] = seek<ImageView>(root, numbered("Image_gkx_0", k), ok);
        goalMarks[k] = seek(root, numbered("Image_mbdctp_", k), ok);
    }
    // Rows count from 0 in the array and from 1 in the names, columns from 1 in both:
    // beltPictures[1][8] is "Image_csd_2_8".
    for (int row = 0; row < 2; ++row)
        for (int n = 1; n <= 8; ++n)
            beltPictures[row][n] = seek<ImageView>(
                root, "Image_csd_" + std::to_string(row + 1) + "_" + std::to_string(n), ok);

    board = seek(root, "Image_cbz01", ok);
    stove = seek<ImageView>(root, "Image_dcl", ok);
    potBase = seek(root, "Image_112_huoguodi", ok);
    make = seek<CheckBox>(root, "CheckBox_anniu_1", ok);
    trash = seek<Button>(root, "Button_anniu_2", ok);
    recipeBook = seek<Button>(root, "Button_anniu_4", ok);
    repeat = seek<Button>(root, "Button_anniu_8", ok);
    quality1 = seek<CheckBox>(root, "CheckBox_zhiliang_1", ok);
    quality2 = seek<CheckBox>(root, "CheckBox_zhiliang_2", ok);
    pause = seek<Button>(root, "Button_pause", ok);
    cookingBar = seek<LoadingBar>(root, "ProgressBar_zhizuo", ok);
    beltA = seek(root, "Panel_chuansongdai", ok);
    beltB = seek(root, "Panel_chuansongdai_0", ok);
    beltHeight = seek(root, "Image_movehuoguo", ok);
    pots = seek(root, "Panel_huoguo", ok);
    coins = seek(root, "Panel_9", ok);
    clock = seek<TextAtlas>(root, "AtlasLabel_daojishi", ok);
    clockBar = seek<LoadingBar>(root, "ProgressBar_djs", ok);
    clockFrame = seek(root, "Image_shijian_kuang", ok);
    levelCaption = seek<Text>(root, "Label_guankashu", ok);
    coinCounter = seek<TextAtlas>(root, "AtlasLabel_jinbi_", ok);
    coinIcon = seek(root, "Image_jinbi_39", ok);
    served = seek<TextAtlas>(root, "AtlasLabel_manyi", ok);
    unhappy = seek<TextAtlas>(root, "AtlasLabel_bumanyi", ok);
    servedIcon = seek(root, "Image_manyi_2", ok);
    coinBar = seek<LoadingBar>(root, "ProgressBar_", ok);
    rushBanner = seek(root, "Image_tsgk", ok);
    closingSign = seek<ImageView>(root, "Image_dayang", ok);
    diamonds = seek<TextAtlas>(root, "AtlasLabel_zhuanshi1_4", ok);
    background = seek<ImageView>(root, "Image_beijing", ok);
    floor = seek<ImageView>(root, "Image_diban", ok);
    tv = seek<ImageView>(root, "Image_bjds", ok);
    lamp = seek<ImageView>(root, "Image_bjdd", ok);
    luckyCat = seek<ImageView>(root, "Image_zcm", ok);
    return ok;
}

}  // namespace level
