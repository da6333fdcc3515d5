// One customer: its type from "xml/NPC.xml" (id, name, pictures, unlock level, weight, kind) and
// the order and payment that the level screen fills in while the customer is seated.
#pragma once

#include <string>

struct NPCData {
    int id = 0;           // customer type id (row key of "xml/NPC.xml")
    std::string name;     // display name
    std::string image;    // prefix of the customer's armature and pictures
    int kaiqidengji = 0;  // player level that unlocks the type
    std::string details;  // description text
    int gailv = 0;        // weight in the level's pool
    int caipuID = 0;      // ordered dish
    int zuowei = 0;       // seat
    int value9 = 0;       // not used
    int jiage = 0;        // price code of the dish
    int leixing = 0;      // customer kind; 2 orders three courses
    int course = 0;       // course counter of a three-course customer
    int caipuID2 = 0;     // second course dish
    int jiage2 = 0;       // price code of the second course
    int caipuID3 = 0;     // third course dish
    int jiage3 = 0;       // price code of the third course
    int fukuan = 0;       // payment accumulated for the customer
};
