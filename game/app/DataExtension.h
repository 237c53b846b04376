#pragma once
// The game's data extension: hands the game's balance data to the remote configuration, which
// binds the fetched (or kept) snapshot onto it. It starts after the remote configuration and
// always completes: without a remote configuration the content defaults stay.

#include "common/app/AppExtension.h"
#include "game/battle/BalanceData.h"

namespace game {

class DataExtension : public common::AppExtension {
public:
    BalanceData* balance = nullptr;

    void Initialize(common::CompleteCallback p_onComplete, common::FailedCallback p_onFailed) override;

    RTTR_ENABLE(common::AppExtension)
};

} // namespace game
