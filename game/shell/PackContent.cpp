/*
 * Turns a gift pack's text into number pairs, dropping what does not fit: "7,2;8;9,1" gives (7, 2)
 * and (9, 1).
 */
#include "game/shell/PackContent.h"

#include <exception>

#include "game/shell/GameTools.h"

namespace packcontent {

std::vector<std::pair<int, int>> read(const std::string& content) {
    std::vector<std::pair<int, int>> pairs;
    for (const std::string& piece : GameTools::splitString(content, ';')) {
        const std::vector<std::string> parts = GameTools::splitString(piece, ',');
        if (parts.size() != 2) continue;
        try {
            // std::stoi throws on text without a leading number or beyond int range, but reads
            // "7x" as 7.
            pairs.emplace_back(std::stoi(parts[0]), std::stoi(parts[1]));
        } catch (const std::exception&) {
            continue;
        }
    }
    return pairs;
}

}  // namespace packcontent
