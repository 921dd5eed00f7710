#pragma once
// Volumes carry settings blocks (volume components) whose parameters are blended into one stack
// per camera: every live volume the camera sees, lowest priority first, moves each parameter it
// overrides toward its own value by its weight. A parameter nobody overrides keeps its default.
//
//     auto profile = std::make_shared<VolumeProfile>();
//     profile->Add<OutlintVolume>()->Scale.Override(2);
//     GameObject::Create("Global Volume")->AddComponent<Volume>()->sharedProfile = profile;
//     ... stack.GetComponent<OutlintVolume>()->Scale.value() == 2
#include <functional>
#include <initializer_list>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace eng {

class Camera;

class VolumeParameterBase {
public:
    virtual ~VolumeParameterBase() = default;
    bool overrideState = false;

    // Both sides are parameters of the same kind (the same field of the same component type).
    virtual void SetValueFrom(const VolumeParameterBase& other) = 0;
    // Moves this value toward the other's by t in [0, 1].
    virtual void Interp(const VolumeParameterBase& to, float t) = 0;
};

template <class T>
class VolumeParameter : public VolumeParameterBase {
public:
    explicit VolumeParameter(T value, bool overrides = false) : value_(value) { overrideState = overrides; }

    const T& value() const { return value_; }
    virtual void SetValue(T value) { value_ = value; }
    // Sets the value and marks it as overridden by the profile that holds it.
    void Override(T value) {
        overrideState = true;
        SetValue(value);
    }

    void SetValueFrom(const VolumeParameterBase& other) override {
        SetValue(static_cast<const VolumeParameter<T>&>(other).value_);
    }
    void Interp(const VolumeParameterBase& to, float t) override {
        SetValue(Blend(value_, static_cast<const VolumeParameter<T>&>(to).value_, t));
    }

protected:
    static T Blend(const T& from, const T& to, float t);
    T value_;
};

template <>
inline float VolumeParameter<float>::Blend(const float& from, const float& to, float t) {
    return from + (to - from) * t;
}
template <>
inline Color VolumeParameter<Color>::Blend(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

using ColorParameter = VolumeParameter<Color>;

// A float kept within [min, max], whether set or blended.
class ClampedFloatParameter : public VolumeParameter<float> {
public:
    ClampedFloatParameter(float value, float minValue, float maxValue, bool overrides = false);
    void SetValue(float value) override;
    const float min;
    const float max;
};

// A settings block. Subclasses list their parameters once, in their constructor, in a fixed order.
class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;

    bool active = true; // an inactive block in a profile is skipped when blending
    const std::vector<VolumeParameterBase*>& Parameters() const { return parameters_; }

protected:
    VolumeComponent() = default;
    void RegisterParameters(std::initializer_list<VolumeParameterBase*> parameters);

private:
    std::vector<VolumeParameterBase*> parameters_;
};

// What a post-processing block tells the pipeline about itself.
class IPostProcessComponent {
public:
    virtual ~IPostProcessComponent() = default;
    virtual bool IsActive() const = 0;
    virtual bool IsTileCompatible() const = 0;
};

// The blocks one volume holds, at most one per type.
class VolumeProfile {
public:
    // The existing block of that type, or a new one; overrides marks every parameter overridden.
    template <class T>
    T* Add(bool overrides = false) {
        if (T* existing = Get<T>()) return existing;
        auto block = std::make_unique<T>();
        T* raw = block.get();
        if (overrides)
            for (VolumeParameterBase* p : raw->Parameters()) p->overrideState = true;
        entries_.push_back({typeid(T), std::move(block), [] { return std::make_unique<T>(); }});
        return raw;
    }
    template <class T>
    T* Get() const {
        for (const Entry& e : entries_)
            if (e.type == typeid(T)) return static_cast<T*>(e.component.get());
        return nullptr;
    }

    struct Entry {
        std::type_index type;
        std::unique_ptr<VolumeComponent> component;
        std::function<std::unique_ptr<VolumeComponent>()> makeDefault;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// A volume in the scene. Every volume is global: it acts wherever the camera is, for the cameras
// whose culling mask includes its object's layer.
class Volume : public Component {
public:
    std::shared_ptr<VolumeProfile> sharedProfile;
    float weight = 1;   // 0 .. 1
    float priority = 0; // higher priorities blend later, over lower ones

    void OnEnable() override;
    void OnDisable() override;
};

// The blended blocks of the last update, one per type.
class VolumeStack {
public:
    // The blended block; a type no volume carries reads as its defaults.
    template <class T>
    T* GetComponent() {
        return static_cast<T*>(&Slot(typeid(T), [] { return std::make_unique<T>(); }));
    }

private:
    friend class VolumeManager;
    struct Entry {
        std::unique_ptr<VolumeComponent> blended;
        std::unique_ptr<VolumeComponent> defaults;
    };
    VolumeComponent& Slot(std::type_index type, const std::function<std::unique_ptr<VolumeComponent>()>& make);
    std::vector<std::pair<std::type_index, Entry>> entries_;
};

class VolumeManager : public SceneSystem {
public:
    explicit VolumeManager(Scene&) {}
    static VolumeManager& Of(const Component& component);

    VolumeStack& Stack() { return stack_; }
    // Blends the stack for a camera (null: every volume counts).
    void Update(const Camera* camera);

    void Register(Volume* volume);
    void Unregister(Volume* volume);

private:
    std::vector<Volume*> volumes_;
    VolumeStack stack_;
};

} // namespace eng
