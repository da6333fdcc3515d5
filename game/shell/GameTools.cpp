/*
 * Backs the screens with stateless helpers for time, random numbers, text and digests, plus a few
 * that act on the node tree. The popup helpers share one piece of state, the world point pos:
 * coordinates writes it and box_scale reads it through originFor, so coordinates has to run before
 * the popup it belongs to is opened. The time formats build on one another, and prompt takes its
 * text through splitString. Nothing here locks, so pos relies on all callers being on one thread.
 */
#include "game/shell/GameTools.h"

#include <cstdio>

#include <openssl/evp.h>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/services/Random.h"
#include "engine/ui/nodes/Label.h"
#include "engine/ui/nodes/Sprite.h"
#include "engine/ui/widgets/Panel.h"
#include "game/shell/MusicManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace {

constexpr float kPopupSeconds = 0.2f;
constexpr float kPopupSmall = 0.1f;
constexpr float kPromptSeconds = 0.1f;

// Results are cut at 63 characters by the fixed buffer, which matters only for a long separator.
std::string format(const char* pattern, auto... values) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// pos (a world point) in the space where node is placed.
engine::Vec2 originFor(const engine::Node* node) {
    // Positions are relative to the parent, so the world point has to be converted; a node without
    // a parent takes it unchanged.
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(GameTools::pos) : GameTools::pos;
}

}  // namespace

engine::Vec2 GameTools::pos;

int GameTools::secondNow() { return static_cast<int>(engine::Clock::getInstance()->seconds()); }

engine::LocalTime GameTools::getNowTime(int t) {
    return engine::Clock::getInstance()->toLocal(t > 0 ? t : Singleton<UserData>::getInstance()->getNow());
}

int GameTools::dayIntNow() { return getNowTime().dayOfYear; }

int GameTools::random(int a, int b) {
    if (a == b) return 0;
    if (b < a) return a;
    // The difference is taken in long, not int. With a = 3 and b = 7 the remainder by 4 is added
    // to 3, so 7 itself is not reached.
    return a + static_cast<int>(engine::Random::next() % (static_cast<long>(b) - a));
}

std::string GameTools::numberText(std::string_view prefix, int n, std::string_view suffix) {
    std::string text(prefix);
    text += std::to_string(n);
    text += suffix;
    return text;
}

std::vector<std::string> GameTools::splitString(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Start may equal the size, after a trailing separator; that round finds an empty piece and
    // ends the loop. "a,,b" gives "a" and "b", so an index into the result counts non-empty pieces
    // only.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string GameTools::getMD5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty text, which callers can tell from a real one by its length.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

std::string GameTools::intToTime(int s) { return intToTime(s, ":"); }

std::string GameTools::intToTime(int s, const std::string& separator) {
    const char* sep = separator.c_str();
    // Minutes are padded here but hours below are not: 125 gives "02:05" and 3725 gives "1:02:05".
    if (s < 3600) return format("%.2d%s%.2d", s / 60, sep, s % 60);
    return format("%d%s%.2d%s%.2d", s / 3600, sep, s % 3600 / 60, sep, s % 60);
}

std::string GameTools::intToTimeDay(int s) {
    if (s < 86400) return intToTime(s);
    const std::string unit =
        words::text("shangdiandanweitian");
    // 90061 leaves 3661 after one day, shown as "1:01:01" behind the day count and unit. The hour
    // is printed even when it is 0, unlike in intToTime.
    const int day = s % 86400;
    return std::to_string(s / 86400) + unit + format("%d:%.2d:%.2d", day / 3600, day % 3600 / 60, day % 60);
}

void GameTools::nodeTouchAll(engine::Node* node, bool remove) {
    if (remove) {
        node->removeChildByTag(kTagTouchAll);
        return;
    }
    // Blocks do not nest: after several adds, a single removal lets touches through again.
    if (node->getChildByTag(kTagTouchAll)) return;
    engine::ui::Panel* block = engine::ui::Panel::create();
    block->setContentSize(engine::Director::getInstance()->getWinSize());
    block->setPosition(0, 0);
    block->setTouchEnabled(true);
    node->addChild(block, kTagTouchAll, kTagTouchAll);
}

void GameTools::coordinates(engine::Node* widget) {
    // Without a widget the popup origin becomes the centre of the visible area.
    if (!widget) {
        const engine::Director* director = engine::Director::getInstance();
        const engine::Size size = director->getVisibleSize();
        pos = director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2);
        return;
    }
    const engine::Node* parent = widget->getParent();
    pos = parent ? parent->convertToWorldSpace(widget->getPosition()) : widget->getPosition();
}

void GameTools::box_scale(engine::FiniteTimeAction* action, engine::Node* widget, bool open) {
    using namespace engine;
    const Vec2 origin = originFor(widget);
    if (open) {
        // The resting place must be read before the widget is moved to the origin. Closing leaves
        // the widget at the origin, so its position has to be restored before it is opened again.
        const Vec2 place = widget->getPosition();
        widget->setScale(kPopupSmall);
        widget->setPosition(origin);
        widget->runAction(Spawn::create(EaseSineOut::create(MoveTo::create(kPopupSeconds, place)),
                                        Sequence::create(EaseSineOut::create(ScaleTo::create(kPopupSeconds, 1)), action)));
    } else {
        widget->runAction(Spawn::create(EaseSineIn::create(MoveTo::create(kPopupSeconds, origin)),
                                        Sequence::create(EaseSineIn::create(ScaleTo::create(kPopupSeconds, kPopupSmall)), action)));
    }
}

void GameTools::prompt(engine::Node* node, const engine::Vec2& position, float seconds, const std::string& text,
                       int index) {
    using namespace engine;
    // A short or empty text (a server's message, say) has no such piece: no bubble.
    const std::vector<std::string> pieces = splitString(text, ',');
    // Checked before the sound and the sprite, so a rejected call has no effect at all. The sign
    // test comes first because the cast would turn a negative index into a huge one.
    if (!node || index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return;

    MusicManage::playEffect("qipao");
    Sprite* bubble = Sprite::create("shishen/shishen010.png");
    bubble->setPosition(position);
    bubble->setAnchorPoint(Vec2(0.5f, 0.5f));
    bubble->setScale(kPopupSmall);
    node->addChild(bubble, kZPrompt, kTagPrompt);

    Label* label = Label::createWithTTF(pieces[index], "fonts/Marker Felt.ttf", 25, Size(150, 90),
                                        TextHAlignment::Center, TextVAlignment::Center);
    label->setTextColor(Color4B{127, 42, 0, 255});
    const Size box = bubble->getContentSize();
    label->setPosition(box.width / 2, box.height / 2);
    bubble->addChild(label);

    ActionInterval* grow = ScaleTo::create(kPromptSeconds, 1);
    // A bubble that stays has to be removed by the caller, who can find it by kTagPrompt.
    if (seconds == 0) {
        bubble->runAction(grow);
        return;
    }
    // With seconds = 2 the bubble lives about 2.2 s, counting 0.1 s each to grow and shrink.
    bubble->runAction(Sequence::create(grow, DelayTime::create(seconds), ScaleTo::create(kPromptSeconds, kPopupSmall),
                                       RemoveSelf::create()));
}
