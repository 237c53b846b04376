#pragma once
// The base every concrete node derives from; TModel is its settings class.

#include "vyre/model/NodeBase.h"

#include "platform/core/Log.h"

namespace Vyre {

template <typename TModel> class NodeBaseOf : public NodeBase {
public:
    // The model as TModel. A missing model or one of another class (a damaged or older graph) is
    // replaced by a default one with a fresh id, and the warning is the only report.
    TModel& Model() {
        auto* typed = dynamic_cast<TModel*>(_model.get());
        if (typed == nullptr) {
            platform::Log::Warning("Model recreated on node {} possibly due to serialization error.",
                                   QualifiedClassName());
            CreateModel();
            typed = static_cast<TModel*>(_model.get());
        }
        return *typed;
    }

    void CreateModel() override {
        _model = std::make_shared<TModel>();
        MakeIdUnique();
    }

    RTTR_ENABLE(NodeBase)
};

} // namespace Vyre
