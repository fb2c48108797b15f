// The people and mailboxes of this edition, defined once and used on every screen that names
// them (welcome, title, main menu, news, video tips, afterword, farewell).
#pragma once

#include <string_view>

namespace content {

// The editor.
inline constexpr std::string_view kEditorHandle = "Tom-Digger";

// The editor's own mailbox, where every edition is released.
inline constexpr std::string_view kHomeBoxName = "ZEBRA-BOX";
inline constexpr std::string_view kHomeBoxPhone = "040-66969-417";
inline constexpr std::string_view kHomeBoxPhoneInternational = "+49-40-66969-417";
inline constexpr std::string_view kHomeBoxSpeed = "19200 Bps";
inline constexpr std::string_view kHomeNetName = "ZebNet";
inline constexpr std::string_view kHomeNetNode = "21:400/417";
// Its node in the amateur mail network KiwiNet.
inline constexpr std::string_view kAmateurNetName = "KiwiNet";
inline constexpr std::string_view kAmateurNetNode = "2:240/4170";

// The second mailbox that carries every edition.
inline constexpr std::string_view kSisterBoxName = "NACHTEULE";
inline constexpr std::string_view kSisterBoxPhone = "089-99998-230";

// Further mailboxes greeted on the main menu and the farewell screen.
inline constexpr std::string_view kByteOaseBoxName = "BYTE-OASE";
inline constexpr std::string_view kPixelhofBoxName = "PIXELHOF";
inline constexpr std::string_view kBuddelBoxName = "BUDDEL";

// People greeted on the console screens.
inline constexpr std::string_view kGreetedFullNames[3] = {"Sabine Kowalski", "Jens Hartwig",
                                                          "Udo Brinkmann"};
inline constexpr std::string_view kGreetedNicknames[3] = {"Sabsi", "Jensi", "Udo"};

}  // namespace content
