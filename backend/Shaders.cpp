/*
 * Holds the GLSL source of each stage as plain strings: lit meshes and their shadow depths,
 * outline hulls, particles, full-screen passes and UI quads. The strings are pieces, not whole
 * shaders. The mesh vertex stages read the i inputs that kInstanceInputs declares, so that piece
 * has to come before them. The full-screen fragments call SourceUv or SourceTexel from
 * kFullScreenFragmentHead, and those that call Edge need kOutlintEdge ahead of them too. A vertex
 * and a fragment stage meet through their v variables, whose names and types must agree, so change
 * both sides together.
 */
#include "backend/Shaders.h"

namespace eng::shaders {

// The mat4 takes four attribute locations, 5 to 8, which is why the next input is at 9; per-vertex
// attributes have to stay below 5. In iParams, x is the blend toward grey, y turns received
// shadows on from 0.5 up, and z is the hull's width in pixels. With a scale of (2, 1, 1) the
// cofactors are (1, 2, 2), so the normal (1, 1, 0) becomes (1, 2, 0) before it is normalised,
// leaning away from the stretched axis. Flattening one axis still gives a normal, where an inverse
// would not exist.
const char* const kInstanceInputs = R"(
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iBaseColor;
layout(location = 10) in vec4 iAlbedo;
layout(location = 11) in vec4 iParams;

// A normal carried into the world: by the inverse transpose of the model's linear part, which
// is its cofactor matrix over its determinant. The cofactors are three cross products; of the
// determinant only the sign counts (a mirror turns normals round) once the result is normalised.
vec3 WorldNormal(vec3 n) {
    vec3 x = iModel[0].xyz, y = iModel[1].xyz, z = iModel[2].xyz;
    vec3 yz = cross(y, z);
    float side = dot(x, yz) < 0.0 ? -1.0 : 1.0;
    return normalize(mat3(yz, cross(z, x), cross(x, y)) * n) * side;
}
)";

// uLightViewProj must be the matrix the shadow map was drawn with, or the lookup lands on other
// texels. uNormalBias is a distance in world units and shifts the lookup only, not the drawn
// position. The vertex colour multiplies the instance colour, so a mesh without colours has to
// supply white.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uView;
uniform mat4 uProjection;
uniform mat4 uLightViewProj;
uniform float uNormalBias;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vAlbedo;
out vec4 vParams;
out vec4 vShadowPosition;

void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = WorldNormal(aNormal);
    vWorldPosition = world.xyz;
    vNormal = n;
    vUv = aUv;
    vColor = aColor * iBaseColor;
    vAlbedo = iAlbedo;
    vParams = iParams;
    // Pushing the lookup out along the normal keeps flat surfaces from shadowing themselves.
    vShadowPosition = uLightViewProj * vec4(world.xyz + n * uNormalBias, 1.0);
    gl_Position = uProjection * uView * world;
}
)";

// Shadows dim the directional light alone; ambient and point lights still reach a shadowed pixel,
// and vAlbedo is added after lighting, so it glows in the dark. Outside the map Lit gives 1, fully
// lit. A strength of 0.6 leaves 0.4 of the light in full shadow. For stripes, d is the distance to
// the nearest whole u: u = 2.9 gives 0.1, inside a stripe of width 0.3, whose half is 0.15. Point
// falloff is squared, so half the range leaves a quarter. uPointCount may not pass 4, the arrays'
// size. The view normal is packed into 0..1, which Normal in kOutlintEdge undoes.
const char* const kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vAlbedo;
in vec4 vParams;
in vec4 vShadowPosition;

layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oNormal;

uniform mat4 uView;
uniform sampler2D _BaseMap;
uniform int uHasBaseMap;
uniform vec3 uAmbient;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform int uShadowMode;      // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uPointCount;
uniform vec4 uPointPosition[4]; // xyz position, w range
uniform vec3 uPointColor[4];

#ifdef PARKING_PATTERN
uniform vec4 _Tiling;       // x stripes across the lot, z shifts them
uniform float _BlendCoef;   // 1 plain lot, 0 stripes fully shown
uniform vec4 _StripeColor;
uniform float _StripeWidth; // in stripe spacings
#endif

float Lit() {
    if (uShadowMode == 0 || vParams.y < 0.5) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
    float lit = 0.0;
    if (uShadowMode == 1) {
        lit = texture(uShadowMap, p);
    } else {
        // The mean of a 2 x 2 grid of filtered lookups one texel apart: along each axis three
        // texels weighed (1 - f, 1, f), f the place between texel centres.
        vec2 d = 0.5 * uShadowTexel;
        lit = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z));
        lit *= 0.25;
    }
    return mix(1.0, lit, uShadowStrength);
}

void main() {
    vec4 base = vColor;
    if (uHasBaseMap != 0) base *= texture(_BaseMap, vUv);
#ifdef PARKING_PATTERN
    float u = vUv.x * _Tiling.x + _Tiling.z;
    float d = abs(u - floor(u + 0.5));
    float aa = fwidth(u);
    float stripe = 1.0 - smoothstep(_StripeWidth * 0.5 - aa, _StripeWidth * 0.5 + aa, d);
    base.rgb = mix(base.rgb, _StripeColor.rgb, stripe * _StripeColor.a * (1.0 - clamp(_BlendCoef, 0.0, 1.0)));
#endif
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0) * Lit();
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - vWorldPosition;
        float distance = length(toLight);
        float falloff = clamp(1.0 - distance / uPointPosition[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, toLight / max(distance, 1e-4)), 0.0) * falloff * falloff;
    }
    vec3 c = base.rgb * light + vAlbedo.rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(c, vec3(grey), clamp(vParams.x, 0.0, 1.0));
    oColor = vec4(c, base.a);
    oNormal = vec4(normalize(mat3(uView) * n) * 0.5 + 0.5, 1.0);
}
)";

// Takes only iModel from the instance inputs. No bias is applied here; the lit stage offsets its
// lookup instead.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Depth is written without any output from the shader. As nothing is discarded, a transparent
// texel casts a shadow like a solid one.
const char* const kShadowFragment = R"(
void main() {}
)";

// The pull follows the ray to the eye, the origin of view space, so under a perspective projection
// it changes depth but not the place on screen. Scaling direction by the viewport makes it a unit
// length in pixels rather than in stretched clip units. A width of 3 on an 800 pixel viewport adds
// 3 * 2 / 800 = 0.0075, and the factor clip.w cancels the later perspective divide. The length
// test avoids dividing by zero where the normal points straight along the view.
const char* const kHullVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aSmoothNormal;

uniform mat4 uView;
uniform mat4 uProjection;
uniform vec2 uViewportSize;
uniform float uDepthPull;

out vec4 vColor;

void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = WorldNormal(aSmoothNormal);
    // Pulled a little toward the eye, so that the rim along the ground the object stands on is
    // not hidden by the ground; far less than any object is thick, so its front still covers it.
    vec4 view = uView * world;
    view.xyz -= normalize(view.xyz) * uDepthPull;
    vec4 clip = uProjection * view;
    // The hull grows by a fixed number of pixels, whatever the distance.
    vec2 direction = (uProjection * uView * vec4(n, 0.0)).xy * uViewportSize;
    float length2 = dot(direction, direction);
    if (length2 > 1e-12) direction *= inversesqrt(length2);
    clip.xy += direction * iParams.z * 2.0 / uViewportSize * clip.w;
    gl_Position = clip;
    vColor = iBaseColor;
}
)";

// Writes location 0 only, so a normals attachment must not be enabled for drawing here, or its
// values become undefined.
const char* const kHullFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor; }
)";

// The rows of the view matrix's rotation are the camera's right and up in world space, which turns
// each quad to face the camera. Corners at ±0.5 make w the full side and bring vCorner to ±1,
// where the fragment's fade ends.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;

uniform mat4 uView;
uniform mat4 uProjection;

out vec2 vCorner;
out vec4 vColor;

void main() {
    vec3 right = vec3(uView[0][0], uView[1][0], uView[2][0]);
    vec3 up = vec3(uView[0][1], uView[1][1], uView[2][1]);
    vec3 p = iPositionSize.xyz + (right * aCorner.x + up * aCorner.y) * iPositionSize.w;
    gl_Position = uProjection * uView * vec4(p, 1.0);
    vCorner = aCorner * 2.0;
    vColor = iColor;
}
)";

// Makes a round, soft dot: full alpha out to 0.6 of the radius, half at 0.8, none from 1 outward,
// so the quad's corners are discarded. Colour is not multiplied by alpha, which the blend function
// has to do.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, length(vCorner)));
    if (a <= 0.0) discard;
    oColor = vec4(vColor.rgb, a);
}
)";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), one counter-clockwise triangle that covers the screen without a diagonal seam.
const char* const kFullScreenVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Taken from the pixel's own centre rather than interpolated, so that a copy of the same size
// reads exactly its source texels and changes nothing.
const char* const kFullScreenFragmentHead = R"(
uniform vec4 uSourceRect; // xy offset, zw size, in uv of the source
uniform vec4 uViewport;   // xy origin, zw size, in pixels of the target
vec2 SourceUv() { return uSourceRect.xy + (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * uSourceRect.zw; }
// The texel under the pixel, clamped to the image (outside it Mesa reads black).
vec4 SourceTexel(sampler2D source) {
    ivec2 size = textureSize(source, 0);
    return texelFetch(source, clamp(ivec2(SourceUv() * vec2(size)), ivec2(0), size - 1), 0);
}
)";

// Alpha is copied too, so blending must be off for an exact copy. A target of another size gets
// the nearest texels, unfiltered.
const char* const kCopyFragment = R"(
layout(location = 0) out vec4 oColor;
uniform sampler2D _MainTex;
void main() { oColor = SourceTexel(_MainTex); }
)";

// Lines where the depth jumps or the surface turns. Depth steps are measured against the distance,
// so that one threshold serves near and far, and must be larger on surfaces seen at a grazing
// angle, whose depth changes quickly from pixel to pixel without any edge.
const char* const kOutlintEdge = R"(
uniform vec4 _MainTex_TexelSize; // 1 / width, 1 / height, width, height
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform mat4 _InverseProjection;

uniform float _Scale;
uniform float _DepthThreshold;
uniform float _NormalThreshold;
uniform float _DepthNormalThreshold;
uniform float _DepthNormalThresholdScale;

vec3 ViewPosition(vec2 uv) {
    float depth = texture(_CameraDepthTexture, uv).r;
    vec4 view = _InverseProjection * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    return view.xyz / view.w;
}

vec3 Normal(vec2 uv) { return texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0; }

// 1 on an edge, else 0.
float Edge(vec2 uv) {
    if (_Scale <= 0.0) return 0.0;
    float below = floor(_Scale * 0.5);
    float above = ceil(_Scale * 0.5);
    vec2 texel = _MainTex_TexelSize.xy;
    vec2 uv0 = uv - texel * below;
    vec2 uv1 = uv + texel * above;
    vec2 uv2 = uv + vec2(texel.x * above, -texel.y * below);
    vec2 uv3 = uv + vec2(-texel.x * below, texel.y * above);

    float z0 = abs(ViewPosition(uv0).z), z1 = abs(ViewPosition(uv1).z);
    float z2 = abs(ViewPosition(uv2).z), z3 = abs(ViewPosition(uv3).z);
    float nearest = max(min(min(z0, z1), min(z2, z3)), 1e-4);
    float depthStep = sqrt((z1 - z0) * (z1 - z0) + (z3 - z2) * (z3 - z2)) / nearest;

    vec3 n0 = Normal(uv0), n1 = Normal(uv1), n2 = Normal(uv2), n3 = Normal(uv3);
    float normalStep = sqrt(dot(n1 - n0, n1 - n0) + dot(n3 - n2, n3 - n2));

    vec3 toEye = -normalize(ViewPosition(uv));
    float facing = 1.0 - dot(Normal(uv), toEye);
    float grazing = clamp((facing - _DepthNormalThreshold) / max(1.0 - _DepthNormalThreshold, 1e-4), 0.0, 1.0);
    float depthLimit = _DepthThreshold * 0.1 * (1.0 + grazing * _DepthNormalThresholdScale);

    return max(step(depthLimit, depthStep), step(_NormalThreshold, normalStep));
}
)";

// Finds and paints edges in one pass. Edge compares the two diagonals of a square around the
// pixel: a _Scale of 1 reaches 0 texels down and 1 up, a _Scale of 3 reaches 1 and 2. The line
// colour's alpha sets how strongly it covers; the source's alpha is kept.
const char* const kOutlintFragment = R"(
layout(location = 0) out vec4 oColor;
uniform sampler2D _MainTex;
uniform vec4 _OutlintColor;
void main() {
    vec4 source = SourceTexel(_MainTex);
    oColor = vec4(mix(source.rgb, _OutlintColor.rgb, Edge(SourceUv()) * _OutlintColor.a), source.a);
}
)";

// First half of the outline in two passes. The mask fills all channels, so a target with only red
// is enough for kOutlintApplyFragment.
const char* const kOutlintEdgeFragment = R"(
layout(location = 0) out vec4 oEdge;
void main() { oEdge = vec4(Edge(SourceUv())); }
)";

// The mask is read by pixel offset from the viewport's corner, not through uSourceRect, so it
// needs one texel per target pixel: with an origin of 100, the pixel centre 100.5 reads texel 0.
const char* const kOutlintApplyFragment = R"(
layout(location = 0) out vec4 oColor;
uniform sampler2D _MainTex;
uniform sampler2D _Edges;
uniform vec4 _OutlintColor;
void main() {
    vec4 source = SourceTexel(_MainTex);
    float edge = texelFetch(_Edges, ivec2(gl_FragCoord.xy - uViewport.xy), 0).r;
    oColor = vec4(mix(source.rgb, _OutlintColor.rgb, edge * _OutlintColor.a), source.a);
}
)";

// aMode and the method and amount in aFill are interpolated like the rest, so the vertices of one
// quad must carry equal values.
const char* const kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFill; // xy place in the rectangle (0..1), z fill method, w fill amount
layout(location = 4) in float aMode; // 0 colour texture, 1 glyph coverage

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;
out vec4 vFill;
out float vMode;

void main() {
    vUv = aUv;
    vColor = aColor;
    vFill = aFill;
    vMode = aMode;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Adding 0.5 before the cast keeps an interpolated 2.9999 from becoming method 2. Passing x before
// y to atan puts zero at the top: the middle of the right side is 0.25 of a turn, the left 0.75.
// Methods other than 1 to 3 draw the whole quad. Glyphs take their colour from the vertex and only
// their coverage from the red channel.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vFill;
in float vMode;
layout(location = 0) out vec4 oColor;
uniform sampler2D uTexture;

const float kTau = 6.28318530718;

void main() {
    int method = int(vFill.z + 0.5);
    if (method == 1 && vFill.x > vFill.w) discard;
    if (method == 2 && vFill.y > vFill.w) discard;
    if (method == 3) {
        // Clockwise from the top.
        vec2 d = vFill.xy - 0.5;
        float angle = atan(d.x, d.y);
        if (angle < 0.0) angle += kTau;
        if (angle / kTau > vFill.w) discard;
    }
    vec4 t = texture(uTexture, vUv);
    vec4 c = vMode > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
    if (c.a <= 0.0) discard;
    oColor = c;
}
)";

} // namespace eng::shaders
