// Registers the game's own layout widget types with the engine's layout reader. One instance
// through Singleton<CustomManage>, made at launch before the first layout file is read.
#pragma once

class CustomManage {
public:
    // Registers "CustomParticleWidget" with its creator and property reader.
    CustomManage();
};
