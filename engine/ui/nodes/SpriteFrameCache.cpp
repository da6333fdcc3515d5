/*
 * Turns sprite-frame files into named frames that share one texture per file, and remembers which
 * file each frame came from. Adding a file reads its property list, finds the texture, stores the
 * frames and only then marks the file as loaded. Purging works backwards: frames go first, then
 * the list of loaded files is rebuilt from those left, so a file with no frames left can be added
 * again.
 */
#include "engine/ui/nodes/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/ResourcePath.h"
#include "engine/ui/nodes/PropertyList.h"
#include "engine/ui/nodes/TextureCache.h"

namespace engine {
namespace {

// The numbers of a geometry text such as "{{2,4},{30,40}}", in order.
std::vector<float> numbersOf(const std::string& text) {
    // Tries to read a number at each position and skips one character where there is none, so
    // braces and commas need no parsing and the loop always advances. "{{2,4},{30,40}}" gives 2,
    // 4, 30, 40.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end != p) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

float numberMember(const PlistDict& dict, const char* key) {
    const auto* v = plistMember(dict, key);
    // A missing member counts as 0, and so does one stored as text instead of a number.
    return v && v->number() ? static_cast<float>(*v->number()) : 0.f;
}

// The texture that a sprite-frame file describes: its metadata names it, else the file with
// the extension ".png".
std::string textureFileOf(const PlistDict& root, const std::string& file) {
    if (const auto* meta = plistMember(root, "metadata"); meta && meta->dict()) {
        const auto* name = plistMember(*meta->dict(), "textureFileName");
        // The second key is tried only when the first is absent or not text; an empty first name
        // goes on to the ".png" rule below.
        if (!name || !name->text()) name = plistMember(*meta->dict(), "realTextureFileName");
        if (name && name->text() && !name->text()->empty()) return ui::directoryOf(file) + *name->text();
    }
    const auto dot = file.rfind('.');
    // "ui/icons.plist" gives "ui/icons.png"; a name without a dot just gets the extension added.
    return (dot == std::string::npos ? file : file.substr(0, dot)) + ".png";
}

// One frame of a sprite-frame file, in any of the usual layouts of its dictionary.
SpriteFrame* frameOf(const std::string& name, const PlistDict& d, Texture2D* texture) {
    Rect rect;
    bool rotated = false;
    Size original;
    const auto* frame = plistMember(d, "frame");
    // Text under either key means the geometry is written as brace lists; otherwise the layout
    // with separate number members is read.
    if (!frame || !frame->text()) frame = plistMember(d, "textureRect");
    if (frame && frame->text()) {
        const auto n = numbersOf(*frame->text());
        if (n.size() >= 4) rect = Rect(n[0], n[1], n[2], n[3]);
        for (const char* key : {"rotated", "textureRotated"}) {
            if (const auto* r = plistMember(d, key); r && r->flag()) rotated = *r->flag();
        }
        for (const char* key : {"sourceSize", "spriteSourceSize"}) {
            const auto* s = plistMember(d, key);
            if (!s || !s->text()) continue;
            const auto m = numbersOf(*s->text());
            if (m.size() >= 2) original = Size(m[0], m[1]);
            // The first size key that holds text decides, even if it has fewer than two numbers.
            break;
        }
    } else {
        rect = Rect(numberMember(d, "x"), numberMember(d, "y"), numberMember(d, "width"),
                    numberMember(d, "height"));
        original = Size(numberMember(d, "originalWidth"), numberMember(d, "originalHeight"));
    }
    // Without a stored original size the picture counts as untrimmed: a rectangle of
    // {{2,4},{30,40}} gives 30 by 40.
    if (original == Size()) original = rect.size;
    // The caller receives the creation reference and has to release it.
    return new SpriteFrame(name, texture, rect, rotated, original);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& file) {
    if (m_loadedFiles.contains(file)) return true;
    const auto root = readPropertyList(file);
    if (!root) return false;
    const auto* frames = plistMember(*root, "frames");
    if (!frames || !frames->dict()) {
        Log::warn("sprite-frame file ", file, " lists no frames");
        return false;
    }
    // Reached only when the file lists frames, so a rejected file adds no texture.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFileOf(*root, file));
    for (const auto& [name, value] : *frames->dict()) {
        if (!value.dict()) continue;
        SpriteFrame* frame = frameOf(name, *value.dict(), texture);
        // A name already cached is replaced and now belongs to this file; whoever holds the old
        // frame keeps it.
        m_frames[name] = Entry{frame, file};
        frame->release();  // the entry holds it
    }
    m_loadedFiles.insert(file);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& file) const {
    return m_loadedFiles.contains(file);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the entry's own reference; a frame held by an image source has at least 2
    // and stays.
    std::erase_if(m_frames, [](const auto& e) { return e.second.frame->getReferenceCount() == 1; });
    forgetFilesWithoutFrames();
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_loadedFiles.clear();
}

void SpriteFrameCache::forgetFilesWithoutFrames() {
    std::set<std::string> still;
    for (const auto& [name, entry] : m_frames) still.insert(entry.file);
    m_loadedFiles = std::move(still);
}

}  // namespace engine
