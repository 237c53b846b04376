// The vector sprite records, so sprites load from content/sprites by name.
#include "platform/render/VectorSprite.h"

#include <rttr/registration>

// Every name given as text here is the name looked up in the content JSON, so renaming one makes
// existing sprite files fail to load although the C++ still compiles. A field added to one of
// these structs stays unknown to reflection until it gets a property here. The policy as_object
// makes a default-constructed variant hold the struct itself; without it rttr would wrap the new
// value in a shared pointer, and a reader that expects the variant's type to equal the struct's
// would refuse it.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::enumeration<SpriteShape>("SpriteShape")(
        value("CIRCLE", SpriteShape::CIRCLE), value("ELLIPSE", SpriteShape::ELLIPSE),
        value("RECT", SpriteShape::RECT), value("POLYGON", SpriteShape::POLYGON),
        value("LINE", SpriteShape::LINE));
    registration::class_<SpriteGradient>("SpriteGradient")
        .constructor<>()(policy::ctor::as_object)
        .property("from", &SpriteGradient::from)
        .property("to", &SpriteGradient::to)
        .property("colors", &SpriteGradient::colors);
    registration::class_<SpriteLayer>("SpriteLayer")
        .constructor<>()(policy::ctor::as_object)
        .property("shape", &SpriteLayer::shape)
        .property("center", &SpriteLayer::center)
        .property("radius", &SpriteLayer::radius)
        .property("radii", &SpriteLayer::radii)
        .property("rect", &SpriteLayer::rect)
        .property("corner", &SpriteLayer::corner)
        .property("points", &SpriteLayer::points)
        .property("width", &SpriteLayer::width)
        .property("closed", &SpriteLayer::closed)
        .property("fill", &SpriteLayer::fill)
        .property("gradient", &SpriteLayer::gradient)
        .property("outline", &SpriteLayer::outline)
        .property("outlineWidth", &SpriteLayer::outlineWidth)
        .property("opacity", &SpriteLayer::opacity);
    registration::class_<VectorSprite>("VectorSprite")
        .constructor<>()(policy::ctor::as_object)
        .property("size", &VectorSprite::size)
        .property("layers", &VectorSprite::layers);
}
