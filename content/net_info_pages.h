// "INFO zu DFÜ-Netze etc. ...": the edition's own network, a second new one, and four pages of
// the directory of networks. Every line is drawn in Triplex at 4/7 by 3/5 inside the body box.
#pragma once

#include <span>

#include "content/line.h"
#include "content/text_table.h"

namespace content {

struct NetInfoPage {
    platform::Cp437Text label;        // "1/6" ... "6/6"
    std::span<const TextLine> lines;  // the first line's colour is the one the frame sets
};

inline constexpr TextStyle kNetInfoStyle{1, 0, {4, 7, 3, 5}};

namespace net_info {

inline constexpr TextLine kIntroduction[] = {
    {30, 80, 15, "Hallo Leute! Auch diesmal gibt es Neues aus den Netzen, und"},
    {30, 100, 15, "ein ganz junges Netz möchte ich Euch besonders ans Herz legen:"},
    {30, 130, 4, Line<"{homeNet} - das Netz für alle Disk-Magazin-Fans!">},
    {30, 150, 1, Line<"Warum ein neues Netz, wenn es doch das große {amateurNet} gibt?">},
    {30, 170, 1, "Ganz einfach: In einem kleinen Netz kennt man sich noch, die"},
    {30, 190, 1, "Echos sind nicht mit 500 Mails am Tag verstopft, und als Sysop"},
    {30, 210, 1, "hast Du Deine Nodenummer nach Tagen statt nach Wochen!"},
    {30, 230, 1, "Teuer wird's auch nicht: Die Netmail läuft über den Hub in Deiner"},
    {30, 250, 1, "Nähe, die Telefonrechnung bleibt also im Rahmen. Zur Zeit sind"},
    {30, 270, 1, "schon 23 Boxen dabei, von Kiel bis Passau, und es werden jede"},
    {30, 290, 1, "Woche mehr. Points sind natürlich genauso willkommen! Echos"},
    {30, 310, 1, "gibt es zu Diskmags, Spielen, Programmieren, Grafik und Musik."},
    {30, 330, 5, "Alles Weitere steht im Infofile ZEBNET.ZIP (ca. 38 KB)!"},
    {30, 360, 4, "So kommt Ihr an das Infofile:"},
    {30, 380, 1, Line<"File-Request bei {homeBox}, {homeNode}, Magic: ZEBNET,">},
    {30, 400, 1, Line<"oder Download im Brett NETZE, Tel. {homePhone}, {homeSpeed}.">},
    {30, 420, 1, "Online rund um die Uhr, Requests außer 4 - 5 Uhr."},
};

inline constexpr TextLine kSecondNetwork[] = {
    {30, 80, 12, "             -  KutterNet: Das Netz der KUTTER-BBS Boxen  -"},
    {30, 100, 15, Line<"Die Infos hat mir {kutterSysop} ({kutterBox}) geschickt!">},
    {30, 130, 4, "Was ist das KutterNet?"},
    {30, 150, 1, "Das KutterNet verbindet alle Boxen, die mit der Mailbox-Software"},
    {30, 170, 1, "KUTTER-BBS laufen. Hier gibt's Hilfe bei der Installation, bei"},
    {30, 190, 1, "Updates, Fehlern und Zusatzprogrammen - von Sysop zu Sysop."},
    {30, 210, 1, ""},
    {30, 230, 1, "Mitmachen darf jeder Sysop mit einer registrierten KUTTER-BBS;"},
    {30, 250, 1, "die User dieser Boxen dürfen als Point mitlesen und fragen."},
    {30, 270, 1, "Regeln gibt es nur drei: keine Werbe-Mails, kein Raubkopie-Kram"},
    {30, 290, 1, "und immer freundlich bleiben! Das war's auch schon. ;-)"},
    {30, 310, 1, "Eine Netzgebühr gibt es nicht, nur Porto für die Update-Disks."},
    {30, 340, 5, "Infofile: KUTNET.ZIP  -  Request-Magic: KUTTERNET"},
    {30, 360, 4, "Wo gibt's mehr Infos?"},
    {30, 380, 1, Line<"In der {kutterBox}, Tel. {kutterPhone} (22 - 8 Uhr),">},
    {30, 400, 1, "oder im Echo KUTTER.INFO, das jeder Hub des Netzes führt."},
    {30, 420, 4, "Ein prima Netz für alle KUTTER-Fans - viel Spaß damit!"},
};

inline constexpr platform::Cp437Text kDirectoryHeading = "             -  Weitere Netze die es so gibt!  -";
inline constexpr platform::Cp437Text kDisclaimer =
    "(Alle Angaben ohne Gewähr - Zonen und Nodes ändern sich oft!)";

inline constexpr TextLine kDirectoryA[] = {
    {30, 80, 12, kDirectoryHeading},
    {30, 100, 15, kDisclaimer},
    {30, 130, 1, "AdlerNet      - Flugsimulatoren & Luftfahrt, Zone 61"},
    {30, 150, 1, "AhoiNet       - Segler, Kapitäne & Modellbootbauer, Zone 88"},
    {30, 170, 1, "BaudRatte     - Modems, Protokolle & Tuning-Tips, Zone 73"},
    {30, 190, 1, "BitBrise      - Regionalnetz an der Nordseeküste, Zone 24"},
    {30, 210, 1, "BratwurstNet  - Das Franken-Netz mit viel Humor, Zone 19"},
    {30, 230, 1, "CampusNet     - Schüler & Studenten, Hausaufgaben-Echos (!),"},
    {30, 250, 1, "                Zone 30, Infofile CAMPUS.ZIP"},
    {30, 270, 1, "DackelNet     - Tierfreunde aller Art, Tierarzt-Echo, Zone 57"},
    {30, 290, 1, "DiskNet       - Disk-Magazine und ihre Macher, Zone 66"},
    {30, 310, 1, "EchoLot       - Für Echo-Süchtige: über 300 Echos, Zone 81"},
    {30, 330, 1, "ElchNet       - Skandinavien-Fans & Reise-Tips, Zone 46"},
    {30, 350, 1, "FlunderNet    - Ostfriesen-Netz, Witze inklusive, Zone 26"},
    {30, 370, 1, "FunkNet       - CB- & Amateurfunk, Packet-Radio, Zone 33"},
    {27, 390, 1, "GameNet       - Spiele, Cheats & Lösungen, Zone 77"},
    {30, 410, 1, "GlobusNet     - Reise, Urlaub & Fremdsprachen, Zone 53"},
};

inline constexpr TextLine kDirectoryB[] = {
    {30, 80, 12, kDirectoryHeading},
    {30, 100, 15, kDisclaimer},
    {30, 130, 1, "Grufti-Net    - Für User ab 40: auch Opas modemen, Zone 64"},
    {30, 150, 1, "GrünNet       - Umwelt & Natur, Recycling-Tips, Zone 55"},
    {30, 170, 1, "HafenNet      - Regionalnetz Hamburg, viele Points, Zone 40"},
    {30, 190, 1, "HeimwerkNet   - Basteln, Löten & Elektronik, Zone 37"},
    {30, 210, 1, "JuraNet       - Recht & Gesetz für Laien, Zone 71"},
    {30, 230, 1, "KiwiNet       - Das große Amateurnetz, weltweit Tausende"},
    {30, 250, 1, "                Boxen, Zone 42, über den Regional-Koordinator"},
    {30, 270, 1, "KnobelNet     - Rätsel, Denksport & Schach per Mail, Zone 58"},
    {30, 290, 1, "KrümelNet     - Kochen & Backen, großes Rezepte-Echo, Zone 29"},
    {30, 310, 1, "KutterNet     - Sysops & User der KUTTER-BBS, Zone 87 (S. 2)"},
    {30, 330, 1, "MidiNet       - Musiker, Sequencer & Soundkarten, Zone 35"},
    {30, 350, 1, "MoppedNet     - Motorrad-Fans & Schrauber, Zone 48"},
    {30, 370, 1, "NachtNet      - Für Nachteulen: Chat-Echos ab 22 Uhr, Zone 92,"},
    {30, 390, 1, Line<"                Zentrale ist die {sisterBox} in München">},
    {30, 410, 1, "OldieNet      - Die Heimcomputer der 80er leben hier, Zone 68"},
};

inline constexpr TextLine kDirectoryC[] = {
    {30, 80, 12, kDirectoryHeading},
    {30, 100, 15, kDisclaimer},
    {30, 130, 1, "OrakelNet     - Astrologie, Esoterik & Grenzwissen, Zone 99"},
    {30, 150, 1, "PaukerNet     - Lehrer unter sich: Schule & Computer, Zone 31"},
    {30, 170, 1, "PixelNet      - Grafik, Raytracing, Fraktale & GIFs, Zone 63,"},
    {30, 190, 1, Line<"                Hub für den Norden ist der {pixelhof}">},
    {30, 210, 1, "QuasselNet    - Plaudern ohne Thema, sehr lustig, Zone 27"},
    {30, 230, 1, "RabattNet     - Kleinanzeigen: Suche/Biete Hard & Soft,"},
    {30, 250, 1, "                Zone 36, Infofile RABATT.ZIP"},
    {30, 270, 1, "RetterNet     - Rettungsdienst & Feuerwehr, Zone 91"},
    {30, 290, 1, "SchmökerNet   - Bücherwürmer & Leseratten, Zone 45"},
    {30, 310, 1, "SportNet      - Fußball, Tennis & Tipp-Spiele, Zone 49"},
    {30, 330, 1, "SternNet      - Astronomie & Raumfahrt, Zone 84"},
    {30, 350, 1, "TastenNet     - Textverarbeitung & Satz am PC, Zone 59"},
    {30, 370, 1, "TüftlerNet    - Programmierer: Pascal, C & Assembler, Zone 62"},
    {30, 390, 1, "TurboNet      - Schnellere PCs: Treiber & Speicher, Zone 74"},
    {30, 410, 1, "UhuNet        - Vogelfreunde & Ornithologen, Zone 83"},
};

inline constexpr TextLine kDirectoryD[] = {
    {30, 80, 12, kDirectoryHeading},
    {30, 100, 15, kDisclaimer},
    {30, 130, 1, "UniNet        - Hochschul-Boxen & Rechenzentren, Zone 32"},
    {30, 150, 1, "VereinsNet    - Für Vereine: Termine & Mitglieder, Zone 72"},
    {30, 170, 1, "VideoNet      - Film-Fans & Videotheken-Tips, Zone 86"},
    {30, 190, 1, "WaldNet       - Förster, Jäger & Naturfreunde, Zone 54"},
    {30, 210, 1, "WetterNet     - Hobby-Meteorologen, Wetterdaten, Zone 43"},
    {30, 230, 1, "WitzNet       - Nur Witze und nichts als Witze, Zone 69"},
    {30, 250, 1, "XenonNet      - Science-Fiction & Rollenspiele, Zone 95"},
    {30, 270, 1, ""},
    {30, 290, 4, Line<"{homeNet}        - Das neue Netz für Diskmag-Fans, Zone 21 (S. 1)">},
    {30, 310, 1, ""},
    {30, 330, 1, "ZockerNet     - Spielhallen-Freaks & Flipper-Fans, Zone 78"},
    {30, 350, 1, "ZwergNet      - Kleine Boxen mit einer Leitung, Zone 34"},
    {30, 370, 1, ""},
    {25, 390, 15, "Kennt Ihr noch mehr Netze? Dann schreibt mir bitte eine Mail"},
    {30, 410, 15, Line<"in die {homeBox} ({homeNet} {homeNode}) - Danke!!!">},
};

}  // namespace net_info

inline constexpr NetInfoPage kNetInfoPages[] = {
    {"1/6", net_info::kIntroduction}, {"2/6", net_info::kSecondNetwork}, {"3/6", net_info::kDirectoryA},
    {"4/6", net_info::kDirectoryB},   {"5/6", net_info::kDirectoryC},    {"6/6", net_info::kDirectoryD},
};

}  // namespace content
