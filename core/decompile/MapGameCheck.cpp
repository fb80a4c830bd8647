#include "decompile/MapGameCheck.h"

#include <vector>

#include "maps/BspHeader.h"

namespace {

struct SwitchOffer {
    // The game named in the question's text.
    std::string builtFor;
    std::vector<GameMode> modes;  // one button each, then Cancel
};

// q3map2 refuses a version 46 map with "-game wolf" or "-game et" and a
// version 47 map without them, so the mode must match the header.
std::optional<SwitchOffer> switchNeeded(BspHeader::Kind kind, GameMode gamemode) {
    if (kind == BspHeader::Kind::Quake3 && gamemode != kGameQuake3)
        return SwitchOffer{"Quake 3", {kGameQuake3}};
    // For an IBSP 47 map only Quake 3 mode disagrees; ET and RTCW both pass, since the header
    // cannot tell them apart.
    if (kind == BspHeader::Kind::WolfEngine && gamemode == kGameQuake3)
        return SwitchOffer{"RTCW or Enemy Territory", {kGameET, kGameRTCW}};
    return std::nullopt;
}

bool offerSwitch(const SwitchOffer& offer, const std::string& shownName, ProgramState& state,
                 DecompileServices& services) {
    std::vector<std::string> choices;
    for (GameMode mode : offer.modes) choices.push_back(gameModeName(mode));
    // Cancel goes last, so its index equals offer.modes.size().
    choices.push_back("Cancel");
    const std::string text = fileNameOf(shownName, services.separator) + " was built for " +
                             offer.builtFor + ", but the game mode is " +
                             gameModeName(state.gamemode) +
                             ".\nSwitch the game mode and decompile it?";
    const std::size_t chosen = services.dialogs.choose(text, kGameModeTitle, choices);
    if (chosen >= offer.modes.size()) return false;
    const GameMode mode = offer.modes[chosen];
    if (services.selectGameMode)
        services.selectGameMode(mode);
    else
        state.gamemode = mode;
    return true;
}

}  // namespace

bool mapFitsGameMode(const std::string& mapPath, const std::string& shownName, ProgramState& state,
                     DecompileServices& services) {
    // The header is read once, and its kind chooses both the refusal message and the switch offer.
    const BspHeader header = readBspHeader(mapPath);
    switch (header.kind) {
        case BspHeader::Kind::Unreadable:
            services.dialogs.message("The map cannot be read:\n" + shownName + "\n" + header.reason,
                                     kErrorTitle);
            return false;
        case BspHeader::Kind::Damaged:
            services.dialogs.message(
                "The map is damaged: its contents end before the file says they do.\n" + shownName +
                    "\nq3map2 would crash on it. A download that stopped early does this; "
                    "get a complete copy of the map and decompile that.",
                kErrorTitle);
            return false;
        case BspHeader::Kind::OtherGame:
        case BspHeader::Kind::NotAMap:
            services.dialogs.message(shownName + "\nis " + describeForeignMap(header) +
                                         ". q3map2 cannot decompile it for Quake 3, RTCW or "
                                         "Enemy Territory.",
                                     kErrorTitle);
            return false;
        case BspHeader::Kind::Quake3:
        case BspHeader::Kind::WolfEngine:
            break;
    }
    // A stored mode outside the three games is told later, when the script is
    // written without the converter.
    if (state.gamemode > kGameET) return true;
    // Only Quake3 and WolfEngine reach here; every other kind returned inside the switch.
    if (auto offer = switchNeeded(header.kind, state.gamemode))
        return offerSwitch(*offer, shownName, state, services);
    return true;
}
