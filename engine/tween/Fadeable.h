#pragma once
// Something whose transparency a fade tween can drive: images, texts, canvas groups.
namespace eng {

class IFadeable {
public:
    virtual ~IFadeable() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace eng
