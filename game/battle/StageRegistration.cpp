#include "game/battle/Stage.h"
#include "game/economy/ChestScriptable.h"
#include "platform/reflect/JsonValue.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using game::Stage;

    registration::class_<Stage>("Stage")
        .constructor<>()(policy::ctor::as_object)
        .property("stageId", &Stage::stageId)
        .property("enemyTemplate", &Stage::enemyTemplate)
        .property("enemiesInStage", &Stage::enemiesInStage)
        .property("isBoss", &Stage::isBoss)
        .property("hasRewarded", &Stage::hasRewarded)
        .property("waveReward", &Stage::waveReward)
        .property("enemyGoldReward", &Stage::enemyGoldReward);

    // The spawner's current stage points into its level's list: it reads as that stage's record
    // (null before the first wave); which stage it is changes through the stage index only.
    platform::JsonValue::RegisterConverter(
        type::get<Stage*>(),
        [](const nlohmann::json&, const type&, platform::JsonReadContext*,
           const std::string& fieldPath) -> platform::Result<variant> {
            return platform::MakeError(fieldPath +
                                       ": the current stage follows the stage index; set that instead");
        },
        [](const variant& value) -> nlohmann::json {
            const Stage* stage = value.get_value<Stage*>();
            if (stage == nullptr) return nullptr;
            auto written = platform::JsonValue::Write(variant(*stage));
            return written ? std::move(written).Value() : nlohmann::json(written.ErrorText());
        });
}
