/*
 * Makes the wallet reachable by name through RTTR: balances and copies as properties, operations
 * as methods, and the change events through the platform's event registration. Setting a property
 * writes the field directly and raises no change event, while the Modify* methods are the way to
 * change a balance and have listeners follow. RTTR has no JSON form for the map of copies, so
 * ReadCopies and WriteCopies are registered as a pair for that map type and must agree on one
 * format. The registration block runs during static initialisation, before main, so it may rely on
 * no scene or manager existing.
 */
#include "game/economy/ChestScriptable.h"
#include "game/economy/CurrencyManager.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <charconv>
#include <map>
#include <rttr/registration>

namespace {

using platform::MakeError;
using platform::Result;

// The copies per card id read and write as a JSON object keyed by the id: {"1": 3, "5": 0}.
Result<rttr::variant> ReadCopies(const nlohmann::json& value, const rttr::type&, platform::JsonReadContext*,
                                 const std::string& fieldPath) {
    // Arrays, numbers and null are refused here, before the loop asks for keys. The field path
    // goes into every error of this reader, so a failed load names the place in the data.
    if (!value.is_object()) return MakeError(fieldPath + ": expected an object of card id to copies");
    // Filled on the side and returned only after the last entry has passed: one bad entry fails
    // the whole read, and the caller never receives a half-filled map.
    std::map<int, int> copies;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        int id = 0;
        // JSON keys are text, so the id has to be parsed. from_chars throws nothing, ignores the
        // locale and skips no leading spaces; it reports where it stopped and whether it failed.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // Both tests are needed. "abc" and "3000000000" set the error code, while "12x" parses as
        // 12 without an error and is caught only because the end pointer stops before the x.
        if (error != std::errc() || end != key.data() + key.size())
            return MakeError(fieldPath + ": \"" + key + "\" is no card id (a whole number)");
        // A fraction is refused rather than cut off: with the path "cardCurrencies", the entry
        // "5": 2.5 fails as "cardCurrencies.5: expected an integer, got 2.5". A count in quotes
        // fails here too.
        if (!it.value().is_number_integer())
            return MakeError(fieldPath + "." + key + ": expected an integer, got " + it.value().dump());
        // Taken at 64 bits so that the range test sees the real number: 3000000000 is still itself
        // here and is refused, where a direct read as int would already have changed it.
        const auto count = it.value().get<std::int64_t>();
        if (count < INT32_MIN || count > INT32_MAX)
            return MakeError(fieldPath + "." + key + ": " + it.value().dump() + " is out of range for int32");
        // The map is keyed by the parsed number, not the text, so "1" and "01" are the same card;
        // the entry visited later replaces the earlier one and the counts are not added.
        copies[id] = static_cast<int>(count);
    }
    return rttr::variant(std::move(copies));
}

// The inverse of ReadCopies: each id becomes a decimal text key, which from_chars reads back to
// the same id. Cards with 0 copies are written too, so a registered card keeps its entry. The
// variant must hold exactly a std::map<int, int>.
nlohmann::json WriteCopies(const rttr::variant& value) {
    // Started as an object on purpose: a default json value is null, so an empty map would be
    // written as null and ReadCopies would refuse it. This way it is written as {}.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [id, count] : value.get_value<std::map<int, int>>())
        out[std::to_string(id)] = count;
    return out;
}

} // namespace

// The quoted names are what callers look up, so renaming a C++ member leaves them working, while
// changing a string breaks whoever uses it. The converter is tied to the type std::map<int, int>,
// not to cardCurrencies, so it serves other properties of that type as well. AddCurrency has two
// overloads under one name, and select_overload is needed to tell the compiler which address is
// meant. With as_raw_ptr, creating the class by name yields a plain pointer that RTTR does not
// delete.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;

    registration::enumeration<CurrencyType>("CurrencyType")(
        value("PREMIUM", CurrencyType::PREMIUM), value("SOFT", CurrencyType::SOFT),
        value("GOLD", CurrencyType::GOLD), value("NONE", CurrencyType::NONE));
    platform::JsonValue::RegisterConverter(type::get<std::map<int, int>>(), ReadCopies, WriteCopies);

    registration::class_<CurrencyManager>("CurrencyManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &CurrencyManager::instance)
        .property("premiumCurrency", &CurrencyManager::premiumCurrency)
        .property("softCurrecy", &CurrencyManager::softCurrecy)
        .property("gold", &CurrencyManager::gold)
        .property("cardCurrencies", &CurrencyManager::cardCurrencies)
        .property("gameGoldAmountText", &CurrencyManager::gameGoldAmountText)
        .method("GetPremiumCurrency", &CurrencyManager::GetPremiumCurrency)
        .method("GetSoftCurrency", &CurrencyManager::GetSoftCurrency)
        .method("GetGold", &CurrencyManager::GetGold)
        .method("GetCardCurrencies", &CurrencyManager::GetCardCurrencies)
        .method("GetCardCurrency", &CurrencyManager::GetCardCurrency)
        .method("HasPremiumCurrency", &CurrencyManager::HasPremiumCurrency)
        .method("HasSoftCurrency", &CurrencyManager::HasSoftCurrency)
        .method("HasGold", &CurrencyManager::HasGold)
        .method("HasEnoughCurrency", &CurrencyManager::HasEnoughCurrency)
        .method("GetCurrencyName", &CurrencyManager::GetCurrencyName)
        .method("ModifyPremiumCurrency", &CurrencyManager::ModifyPremiumCurrency)
        .method("ModifySoftCurrency", &CurrencyManager::ModifySoftCurrency)
        .method("ModifyGold", &CurrencyManager::ModifyGold)
        .method("ModifyCurrency", &CurrencyManager::ModifyCurrency)
        .method("AddCurrency", select_overload<void(CurrencyType, int)>(&CurrencyManager::AddCurrency))
        .method("AddCurrency", select_overload<void()>(&CurrencyManager::AddCurrency))
        .method("ModifyCardCurrency", &CurrencyManager::ModifyCardCurrency)
        .method("AddedLoadedTurretId", &CurrencyManager::AddedLoadedTurretId)
        .method("RewardPlayer", &CurrencyManager::RewardPlayer)
        .method("CreateRewardsScreen", &CurrencyManager::CreateRewardsScreen)
        .method("UpdateGameGold", &CurrencyManager::UpdateGameGold)
        .method("LoadSavedCurrencies", &CurrencyManager::LoadSavedCurrencies)
        .method("LoadPremiumCurrency", &CurrencyManager::LoadPremiumCurrency)
        .method("LoadSoftCurrency", &CurrencyManager::LoadSoftCurrency)
        .method("LoadGold", &CurrencyManager::LoadGold)
        .method("LoadSavedCardsCount", &CurrencyManager::LoadSavedCardsCount)
        .method("HasLoaded", &CurrencyManager::HasLoaded);
    platform::RegisterEvent<CurrencyManager>("OnPremiumChange", &CurrencyManager::OnPremiumChange);
    platform::RegisterEvent<CurrencyManager>("OnSoftChange", &CurrencyManager::OnSoftChange);
    platform::RegisterEvent<CurrencyManager>("OnGoldChange", &CurrencyManager::OnGoldChange);
    platform::RegisterEvent<CurrencyManager>("OnCardCurrencyChange", &CurrencyManager::OnCardCurrencyChange);
    platform::RegisterEvent<CurrencyManager>("OnNewCards", &CurrencyManager::OnNewCards);
    platform::RegisterObjectReferences<CurrencyManager>();
}
