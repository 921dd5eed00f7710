/*
 * Draws the outline effect over the current image of one camera. The constructor builds the
 * material once; per camera, Execute checks that it exists and that post-processing is on, finds
 * the volume settings and lets Render record the work into a pooled command buffer. Execute must
 * set outlintvolume before it calls Render, which reads it.
 */
#include "render/OutlintPass.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Volume.h"
#include "render/OutlintVolume.h"

OutlintPass::OutlintPass(eng::RenderPassEvent evt, const std::string& shader) {
    renderPassEvent = evt;
    if (shader.empty()) {
        eng::Log::Error("没有指定Shader");
        return;
    }
    biltmaterial = eng::CoreUtils::CreateEngineMaterial(shader);
}

void OutlintPass::Execute(eng::ScriptableRenderContext& context, const eng::RenderingData& renderingData) {
    if (!biltmaterial) {
        eng::Log::Error("材质初始化失败");
        return;
    }
    if (!renderingData.cameraData.postProcessEnabled) return;
    // Looked up anew on each call, since the volume stack comes with the rendering data; null is
    // allowed, and Render then leaves the material's properties as they were last set.
    outlintvolume = renderingData.volumeStack ? renderingData.volumeStack->GetComponent<OutlintVolume>() : nullptr;

    eng::CommandBuffer* cmd = eng::CommandBufferPool::Get(RenderTag);
    Render(*cmd, renderingData);
    context.ExecuteCommandBuffer(*cmd);
    // Released only after the context has been given the commands, because the pool may hand the
    // buffer out again.
    eng::CommandBufferPool::Release(cmd);
}

void OutlintPass::Render(eng::CommandBuffer& cmd, const eng::RenderingData& renderingData) {
    static const int Temp1 = eng::Shader::PropertyToID("Temp1");
    const eng::CameraData& cameraData = renderingData.cameraData;
    eng::RenderTargetIdentifier source = cameraData.renderer ? cameraData.renderer->cameraColorTarget()
                                                             : eng::BuiltinRenderTextureType::CameraTarget;

    eng::RenderTextureDescriptor desc = cameraData.cameraTargetDescriptor;
    desc.depthBufferBits = 0;
    // In the camera's own format, so that the copy into it moves texels and changes none.
    cmd.GetTemporaryRT(Temp1, desc.width, desc.height, 0, eng::FilterMode::Bilinear, desc.colorFormat);

    // The outline shader reads its look from these properties; the volume's blend sets them.
    if (outlintvolume) {
        biltmaterial->SetColor("_OutlintColor", outlintvolume->OutlintColor.value());
        biltmaterial->SetFloat("_Scale", outlintvolume->Scale.value());
        biltmaterial->SetFloat("_DepthThreshold", outlintvolume->DepthThreshold.value());
        biltmaterial->SetFloat("_NormalThreshold", outlintvolume->NormalThreshold.value());
        biltmaterial->SetFloat("_DepthNormalThreshold", outlintvolume->DepthNormalThreshold.value());
        biltmaterial->SetFloat("_DepthNormalThresholdScale", outlintvolume->DepthNormalThresholdScale.value());
    }

    // Two copies are needed because a draw cannot reliably sample the target it writes: the shader
    // reads Temp1 while its result replaces the camera image.
    cmd.Blit(source, Temp1);
    cmd.Blit(Temp1, source, biltmaterial.get(), 0);
}
