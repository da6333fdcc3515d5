/*
 * Picks the movement a figure plays by adding a suffix to its seat's image name, with the course
 * number in between for three-course customers.
 */
#include "game/level/FigureNames.h"

namespace level {

std::string movementName(const Seat& seat, Figure f) {
    const std::string& img = seat.image;
    // Arrive uses course 0 whatever the current course, and Happy carries no course number at all.
    if (seat.threeCourse) {
        const std::string course = std::to_string(seat.figureCourse);
        switch (f) {
        case Figure::Arrive: return img + "0_01";
        case Figure::Content: return img + course + "_01";
        case Figure::Impatient: return img + course + "_02";
        case Figure::Eat: return img + course + "_03";
        case Figure::Watch: return img + course + "_04";
        case Figure::Happy: return img + "05";
        case Figure::Disappointed: return img + course + "_06";
        default: return {};
        }
    }
    switch (f) {
    case Figure::Arrive:
    // Customer ids from 12 up arrive and sit content with "02", the movement they also use when
    // impatient; id 11 still gets "01".
    case Figure::Content: return img + (seat.customerId >= 12 ? "02" : "01");
    case Figure::Impatient: return img + "02";
    case Figure::Eat: return img + "03";
    case Figure::Watch: return img + "04";
    case Figure::Happy: return img + "05";
    case Figure::Disappointed: return img + "06";
    default: return {};
    }
}

}  // namespace level
