/*
 * Makes the turret popup known to RTTR by name, so that it can be created, filled and called
 * through reflection by code that does not know the class. The strings are the lookup keys:
 * renaming a member in C++ leaves them as they are, and changing a string cuts off whatever refers
 * to the member by it. The popup's header only forward-declares the card and the UI types, so
 * their full headers are included here for the templates that registration instantiates.
 */
#include "game/battle/TurretCard.h"
#include "game/cards/TurretInfoPopup.h"
#include "platform/assets/AssetReferences.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// Runs during static initialization. With as_raw_ptr a reflected construction returns a plain
// pointer that no smart pointer owns, so its receiver decides the lifetime. The stored actions,
// the remembered button look and Redraw are private and stay unregistered: reflection can neither
// fill nor call them.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::TurretInfoPopup;
    registration::class_<TurretInfoPopup>("TurretInfoPopup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("backgroundImage", &TurretInfoPopup::backgroundImage)
        .property("turretName", &TurretInfoPopup::turretName)
        .property("turretImage", &TurretInfoPopup::turretImage)
        .property("grid", &TurretInfoPopup::grid)
        .property("gridCellTemplate", &TurretInfoPopup::gridCellTemplate)
        .property("progressBarForeground", &TurretInfoPopup::progressBarForeground)
        .property("progressBarText", &TurretInfoPopup::progressBarText)
        .property("upgradeIcon", &TurretInfoPopup::upgradeIcon)
        .property("selectButton", &TurretInfoPopup::selectButton)
        .property("selectButtonText", &TurretInfoPopup::selectButtonText)
        .property("upgradeButton", &TurretInfoPopup::upgradeButton)
        .property("upgradeButtonText", &TurretInfoPopup::upgradeButtonText)
        .property("closeButton", &TurretInfoPopup::closeButton)
        .property("hasEnoughCards", &TurretInfoPopup::hasEnoughCards)
        .property("canUpgrade", &TurretInfoPopup::canUpgrade)
        .property("unavailableSprite", &TurretInfoPopup::unavailableSprite)
        .property("card", &TurretInfoPopup::card)
        .method("SetupTurretInfoCard", &TurretInfoPopup::SetupTurretInfoCard)
        .method("CreateGrid", &TurretInfoPopup::CreateGrid)
        .method("CreateIntGridCell", &TurretInfoPopup::CreateIntGridCell)
        .method("CreateBoolGridCell", &TurretInfoPopup::CreateBoolGridCell)
        .method("CreateProgressBar", &TurretInfoPopup::CreateProgressBar)
        .method("SetupButtons", &TurretInfoPopup::SetupButtons)
        .method("SetupSelectButton", &TurretInfoPopup::SetupSelectButton)
        .method("SetupUpgradeButton", &TurretInfoPopup::SetupUpgradeButton)
        .method("PressSelect", &TurretInfoPopup::PressSelect)
        .method("PressUpgrade", &TurretInfoPopup::PressUpgrade)
        .method("Close", &TurretInfoPopup::Close)
        .method("DestroyChildren", &TurretInfoPopup::DestroyChildren)
        .method("IntCellText", &TurretInfoPopup::IntCellText);
    platform::RegisterObjectReferences<TurretInfoPopup>();
}
