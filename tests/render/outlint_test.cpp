// The outline feature in the render pipeline, seen through a render context that records what it
// is asked to do; no GPU needed.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Volume.h"
#include "render/Outlint.h"
#include "render/OutlintVolume.h"

using namespace eng;

namespace {

// Runs the render pipeline against a context that writes down stages, buffers and commands as they
// come, then compares that record with the expected order and contents. The fixture owns a world
// and a recording context; its helpers fill the scene with cameras, volumes and the outline
// feature, and a test renders once or more before reading the record. The volume tests skip the
// context and ask the volume manager for its blended stack directly. The record only grows, so a
// test that renders again and wants the new frame alone has to clear it first.
class RecordingContext : public ScriptableRenderContext {
public:
    std::vector<std::string> steps;
    std::vector<RenderCommand> commands;
    // Kept for comparing addresses only: by the time a test looks, the pass has released the
    // buffer and its contents are gone.
    std::vector<const CommandBuffer*> buffers;

    void ExecuteCommandBuffer(const CommandBuffer& buffer) override {
        steps.push_back("execute " + buffer.name);
        buffers.push_back(&buffer);
        // The commands are copied here, while the buffer is still filled, because it is empty once
        // it has gone back to the pool.
        commands.insert(commands.end(), buffer.Commands().begin(), buffer.Commands().end());
    }
    void BeginCamera(const RenderingData& data) override {
        steps.push_back("begin " + data.cameraData.camera->GetGameObject()->name);
    }
    void DrawStage(RenderStage stage, const RenderingData&) override {
        // Indexed by the stage's numeric value, so the names must stand in the enum's order; a
        // stage beyond the third would read past the array.
        const char* names[] = {"shadows", "opaques", "transparents"};
        steps.push_back(names[static_cast<int>(stage)]);
    }
    void EndCamera(const RenderingData&) override { steps.push_back("end"); }
};

class OutlintTest : public ::testing::Test {
protected:
    // Cameras render in ascending depth, so a test with several gives them different depths to fix
    // the order of the steps.
    Camera* MakeCamera(const std::string& name, bool postProcessing, float depth = 0) {
        GameObject* o = GameObject::Create(name);
        Camera* c = o->AddComponent<Camera>();
        c->postProcessing = postProcessing;
        c->depth = depth;
        return c;
    }
    // The shader name is set before the feature is handed over, since adding it already runs its
    // set-up, which logs an error when the name is empty. The pipeline owns the feature; the
    // returned pointer is for looking at it.
    Outlint* AddOutlint(const std::string& shader) {
        auto feature = std::make_unique<Outlint>();
        feature->settings.shader = shader;
        return Pipeline().AddRendererFeature(std::move(feature));
    }
    // Each volume gets a profile of its own, so overrides made through the returned settings touch
    // no other volume. The profile owns those settings and the volume keeps the profile alive.
    OutlintVolume* AddVolume(float weight = 1, float priority = 0, int layer = 0) {
        GameObject* o = GameObject::Create("Volume");
        o->layer = layer;
        Volume* v = o->AddComponent<Volume>();
        v->sharedProfile = std::make_shared<VolumeProfile>();
        v->weight = weight;
        v->priority = priority;
        return v->sharedProfile->Add<OutlintVolume>();
    }
    RenderPipeline& Pipeline() { return world.GetScene().System<RenderPipeline>(); }
    size_t ErrorCount(const std::string& message) {
        size_t n = 0;
        // Adds the comparison as 0 or 1; the text must match the whole message, not just a part of
        // it.
        for (const LogLine& line : Log::Lines()) n += line.level == LogLevel::Error && line.message == message;
        return n;
    }

    // Googletest builds a new fixture for each test, so features, volumes and recorded steps do
    // not carry over.
    World world;
    RecordingContext context;
};

TEST_F(OutlintTest, PassCopiesCameraImageOutAndBackThroughTheMaterialBeforePostProcessing) {
    // Width and height differ so that a swap of the two would show in the descriptor checked
    // below. They are static and have to be set before the frame is rendered.
    Screen::width = 540;
    Screen::height = 960;
    MakeCamera("Main", true);
    Outlint* outlint = AddOutlint("Outlint");
    EXPECT_EQ(outlint->name, "Bilt");

    Pipeline().Render(context);

    EXPECT_EQ(context.steps, (std::vector<std::string>{"begin Main", "shadows", "opaques", "transparents",
                                                       "execute Post Effects", "end"}));
    // An assert, not an expect: the lines below index the three commands and would read out of
    // bounds with fewer.
    ASSERT_EQ(context.commands.size(), 3u);
    const int temp1 = Shader::PropertyToID("Temp1");
    auto* get = std::get_if<GetTemporaryRTCommand>(&context.commands[0]);
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->nameId, temp1);
    EXPECT_EQ(get->descriptor.width, 540);
    EXPECT_EQ(get->descriptor.height, 960);
    // The temporary holds colour only; the copy needs no depth of its own.
    EXPECT_EQ(get->descriptor.depthBufferBits, 0);
    EXPECT_EQ(get->descriptor.colorFormat, RenderTextureFormat::Default) << "the camera's own format";
    EXPECT_EQ(get->filter, FilterMode::Bilinear);

    auto* copy = std::get_if<BlitCommand>(&context.commands[1]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->source, RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget));
    EXPECT_EQ(copy->destination, RenderTargetIdentifier(temp1));
    // The way out is a plain copy. The effect is applied on the way back, so the material reads
    // the temporary while the camera's image is written.
    EXPECT_EQ(copy->material, nullptr);

    auto* back = std::get_if<BlitCommand>(&context.commands[2]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->source, RenderTargetIdentifier(temp1));
    EXPECT_EQ(back->destination, RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget));
    ASSERT_NE(back->material, nullptr);
    EXPECT_EQ(back->material->shader, "Outlint");
    EXPECT_EQ(back->pass, 0);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(OutlintTest, BufferGoesBackToThePoolAfterExecuting) {
    MakeCamera("Main", true);
    AddOutlint("Outlint");
    Pipeline().Render(context);
    ASSERT_EQ(context.buffers.size(), 1u);
    // The pool hands out a released buffer again, so getting the same address shows that the pass
    // let go of it; a buffer still held could not come back here.
    CommandBuffer* next = CommandBufferPool::Get("next");
    EXPECT_EQ(next, context.buffers[0]) << "the pass gave its buffer back";
    EXPECT_TRUE(next->Commands().empty());
    // The pool outlives the test, so the buffer taken for the check is returned.
    CommandBufferPool::Release(next);
}

TEST_F(OutlintTest, CameraWithoutPostProcessingRecordsNothing) {
    MakeCamera("Decoration", false);
    // Depth 1 puts this camera after the decoration one at 0, and the single execute step must
    // fall inside its begin and end.
    MakeCamera("Main", true, 1);
    AddOutlint("Outlint");
    Pipeline().Render(context);
    EXPECT_EQ(context.steps, (std::vector<std::string>{"begin Decoration", "shadows", "opaques", "transparents", "end",
                                                       "begin Main", "shadows", "opaques", "transparents",
                                                       "execute Post Effects", "end"}));
}

TEST_F(OutlintTest, MissingShaderLogsAtSetUpAndEveryFrameAndDrawsNothing) {
    MakeCamera("Main", true);
    AddOutlint("");
    // Checked before any frame is rendered: this error comes from adding the feature, the other
    // one once from each of the two frames.
    EXPECT_EQ(ErrorCount("没有指定Shader"), 1u);
    Pipeline().Render(context);
    Pipeline().Render(context);
    EXPECT_EQ(ErrorCount("材质初始化失败"), 2u);
    EXPECT_TRUE(context.commands.empty());
}

TEST_F(OutlintTest, VolumeParametersReachTheMaterial) {
    MakeCamera("Main", true);
    AddOutlint("Outlint");
    OutlintVolume* settings = AddVolume();
    settings->OutlintColor.Override(Color{1, 0, 1, 1});
    settings->Scale.Override(3);
    Pipeline().Render(context);
    // The third command is the blit back, the one that carries the material; at() throws if fewer
    // were recorded.
    auto* back = std::get_if<BlitCommand>(&context.commands.at(2));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->material->GetColor("_OutlintColor"), (Color{1, 0, 1, 1}));
    EXPECT_FLOAT_EQ(back->material->GetFloat("_Scale"), 3);
    EXPECT_FLOAT_EQ(back->material->GetFloat("_DepthThreshold"), 0.2f) << "not overridden: the default";
}

// ---- Volumes ------------------------------------------------------------------------------

TEST_F(OutlintTest, VolumeDefaultsAndActivity) {
    OutlintVolume defaults;
    EXPECT_EQ(defaults.OutlintColor.value(), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(defaults.Scale.value(), 1);
    EXPECT_FLOAT_EQ(defaults.DepthThreshold.value(), 0.2f);
    EXPECT_FLOAT_EQ(defaults.NormalThreshold.value(), 0.4f);
    EXPECT_FLOAT_EQ(defaults.DepthNormalThreshold.value(), 0.5f);
    EXPECT_FLOAT_EQ(defaults.DepthNormalThresholdScale.value(), 7);
    ASSERT_EQ(defaults.Parameters().size(), 6u);
    // With no override set, a component added to a profile changes nothing in the blend until a
    // test overrides a parameter.
    for (const VolumeParameterBase* p : defaults.Parameters()) EXPECT_FALSE(p->overrideState);
    EXPECT_TRUE(defaults.IsActive());
    EXPECT_FALSE(defaults.IsTileCompatible());
    // A scale of 0 alone turns the effect off, whatever the other parameters hold.
    defaults.Scale.SetValue(0);
    EXPECT_FALSE(defaults.IsActive());
}

TEST_F(OutlintTest, ParametersStayWithinTheirRanges) {
    struct Case {
        // A pointer to member lets one table run the same check over different parameters.
        ClampedFloatParameter OutlintVolume::*parameter;
        float set, expected;
    };
    const Case cases[] = {
        {&OutlintVolume::Scale, 20, 10},
        {&OutlintVolume::Scale, -1, 0},
        {&OutlintVolume::DepthThreshold, 11, 10},
        {&OutlintVolume::NormalThreshold, 2, 1},
        {&OutlintVolume::DepthNormalThreshold, -3, 0},
        {&OutlintVolume::DepthNormalThresholdScale, 10.5f, 10},
    };
    for (const Case& c : cases) {
        // A new component for each case, so a value set by one row cannot reach the next.
        OutlintVolume v;
        (v.*c.parameter).Override(c.set);
        EXPECT_FLOAT_EQ((v.*c.parameter).value(), c.expected) << "set " << c.set;
    }
}

TEST_F(OutlintTest, StackBlendsVolumesByPriorityAndWeight) {
    Camera* camera = MakeCamera("Main", true);
    // Blending starts from the default and goes up in priority, each volume moving the value by
    // its weight: scale 1 goes fully to 4, then half of the way from 4 to 8, which is 6.
    OutlintVolume* low = AddVolume(1, 0);
    low->Scale.Override(4);
    low->OutlintColor.Override(Color{0, 0, 0, 1});
    OutlintVolume* high = AddVolume(0.5f, 1);
    high->Scale.Override(8);

    VolumeManager& volumes = world.GetScene().System<VolumeManager>();
    volumes.Update(camera);
    OutlintVolume* blended = volumes.Stack().GetComponent<OutlintVolume>();
    EXPECT_FLOAT_EQ(blended->Scale.value(), 6) << "4, then halfway to 8";
    EXPECT_EQ(blended->OutlintColor.value(), (Color{0, 0, 0, 1})) << "only the low volume overrides the colour";
    EXPECT_FLOAT_EQ(blended->NormalThreshold.value(), 0.4f);

    // Only the flag is cleared; the stored 4 stays but no longer counts, so the high volume starts
    // from the default: 1 + (8 - 1) * 0.5 = 4.5. The same blended pointer is read again, so the
    // update must also drop the earlier result.
    low->Scale.overrideState = false;
    volumes.Update(camera);
    EXPECT_FLOAT_EQ(blended->Scale.value(), 4.5f) << "the default 1, halfway to 8";
}

TEST_F(OutlintTest, CameraBlendsOnlyVolumesOnLayersItSees) {
    Camera* camera = MakeCamera("Main", true);
    // Only bit 0 is set. The volume on layer 5 has the higher priority and full weight, so the
    // scale would be 9 instead of 2 if the mask were ignored.
    camera->cullingMask = 1u << 0;
    AddVolume(1, 0, 0)->Scale.Override(2);
    AddVolume(1, 1, 5)->Scale.Override(9);
    VolumeManager& volumes = world.GetScene().System<VolumeManager>();
    volumes.Update(camera);
    EXPECT_FLOAT_EQ(volumes.Stack().GetComponent<OutlintVolume>()->Scale.value(), 2);
}

// ---- Pass ordering ------------------------------------------------------------------------

class NamedPass : public ScriptableRenderPass {
public:
    NamedPass(std::string n, RenderPassEvent e) : name(std::move(n)) { renderPassEvent = e; }
    void Execute(ScriptableRenderContext& context, const RenderingData&) override {
        // The cast is unchecked and holds only because these tests render with a RecordingContext.
        static_cast<RecordingContext&>(context).steps.push_back(name);
    }
    std::string name;
};

// Owns its passes and lends the renderer raw pointers to them, so it has to live as long as a
// frame that uses them.
class PassesFeature : public ScriptableRendererFeature {
public:
    std::vector<std::unique_ptr<NamedPass>> passes;
    // Nothing to build, as the test fills in the passes before adding the feature.
    void Create() override {}
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
        for (auto& p : passes) renderer.EnqueuePass(p.get());
    }
};

TEST_F(OutlintTest, PassesRunAtTheirEventsAroundTheBuiltInStages) {
    MakeCamera("Main", false);
    auto feature = std::make_unique<PassesFeature>();
    // Queued out of order on purpose, so the expected steps can only come from sorting by event.
    // The camera has no post-processing, yet the passes around that event still run.
    feature->passes.push_back(std::make_unique<NamedPass>("after everything", RenderPassEvent::AfterRendering));
    feature->passes.push_back(std::make_unique<NamedPass>("after opaques", RenderPassEvent::AfterRenderingOpaques));
    feature->passes.push_back(std::make_unique<NamedPass>("first", RenderPassEvent::BeforeRendering));
    feature->passes.push_back(
        std::make_unique<NamedPass>("before post", RenderPassEvent::BeforeRenderingPostProcessing));
    feature->passes.push_back(
        std::make_unique<NamedPass>("just after post", RenderPassEvent::BeforeRenderingPostProcessing + 1));
    // The pipeline takes ownership, so this pointer is what remains for switching the feature off
    // later.
    PassesFeature* raw = Pipeline().AddRendererFeature(std::move(feature));
    Pipeline().Render(context);
    EXPECT_EQ(context.steps,
              (std::vector<std::string>{"begin Main", "first", "shadows", "opaques", "after opaques", "transparents",
                                        "before post", "just after post", "after everything", "end"}));

    raw->SetActive(false);
    // Without this the second frame's steps would be appended to the first's. What is left shows
    // that an inactive feature queues nothing and that no pass lingers from the frame before.
    context.steps.clear();
    Pipeline().Render(context);
    EXPECT_EQ(context.steps, (std::vector<std::string>{"begin Main", "shadows", "opaques", "transparents", "end"}));
}

} // namespace
