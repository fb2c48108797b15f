// OutTextXY and the console take at most 255 characters.
// stops the build with: TextIsLongerThan255Characters
#include "platform/cp437.h"
#define X16 "xxxxxxxxxxxxxxxx"
constexpr platform::Cp437Text k255 =
    X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 "xxxxxxxxxxxxxxx";
#ifdef REFUSE
constexpr platform::Cp437Text k256 = X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16 X16;
#endif
