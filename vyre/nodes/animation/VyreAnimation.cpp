/*
 * Saves an animation to bytes and loads it back, both by way of an object tree: CBOR for the
 * binary format, JSON text otherwise. The same references object must be supplied by the caller in
 * each direction, and the serializer gets it through its options. The first step that fails ends
 * the work and its error is returned.
 */
#include "vyre/nodes/animation/VyreAnimation.h"

#include "platform/serialize/ObjectGraphSerializer.h"

#include <span>
#include <string_view>

namespace Vyre {

namespace {

platform::ObjectGraphSerializer Serializer(GraphReferences* references) {
    platform::SerializeOptions options;
    options.references = references;
    return platform::ObjectGraphSerializer(std::move(options));
}

} // namespace

platform::Result<std::vector<std::uint8_t>>
VyreAnimation::SerializeToBytes(SerializationFormat format, GraphReferences& references) const {
    auto tree = Serializer(&references).Serialize(rttr::instance(const_cast<VyreAnimation&>(*this)));
    if (!tree.Ok()) return tree.GetError();
    if (format == SerializationFormat::BINARY) return platform::ObjectGraphSerializer::ToCbor(tree.Value());
    auto text = platform::ObjectGraphSerializer::ToJson(tree.Value(), -1);
    if (!text.Ok()) return text.GetError();
    return std::vector<std::uint8_t>(text.Value().begin(), text.Value().end());
}

platform::Status VyreAnimation::DeserializeFromBytes(const std::vector<std::uint8_t>& bytes,
                                                     SerializationFormat format,
                                                     const GraphReferences& references) {
    // The options hold a non-const pointer, so constness is cast away to share the helper with
    // saving.
    auto serializer = Serializer(const_cast<GraphReferences*>(&references));
    auto tree = format == SerializationFormat::BINARY
                    ? serializer.FromCbor(std::span<const std::uint8_t>(bytes.data(), bytes.size()))
                    : serializer.FromJson(
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!tree.Ok()) return tree.GetError();
    // Reading goes into a local object, so a failure up to the last check leaves this animation as
    // it was.
    VyreAnimation read;
    if (auto status = serializer.Deserialize(tree.Value(), rttr::instance(read)); !status.Ok()) return status;
    // One bad curve rejects the whole input: keys at times 0, 2, 1 are out of order, and the error
    // path names that curve.
    for (const auto& [name, curve] : read._animationCurves)
        if (!curve.IsWellFormed())
            return platform::FieldError("_animationCurves." + name + ".keys",
                                        "keys must have finite times and values, in ascending order of time");
    // Reached only when every curve has passed. The curve map is moved, since the local object is
    // about to be destroyed.
    _duration = read._duration;
    _animationCurves = std::move(read._animationCurves);
    return {};
}

} // namespace Vyre
