// A class of static operations only: the console reaches them as MyUtils.FormatNumber and so on.
#include "game/economy/MyUtils.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using game::MyUtils;
    rttr::registration::class_<MyUtils>("MyUtils")
        .method("FormatNumber", &MyUtils::FormatNumber)
        .method("FormatCountdown", &MyUtils::FormatCountdown)
        .method("ColorizeStringByRarity", &MyUtils::ColorizeStringByRarity)
        .method("GetRariryColor", &MyUtils::GetRariryColor)
        .method("GetCardIconByRarity", &MyUtils::GetCardIconByRarity)
        .method("GetCurrencyIcon", &MyUtils::GetCurrencyIcon);
}
