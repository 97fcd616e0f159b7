// The face of one sequin: the mask repeats once per cell and cuts the quad to its shape; the
// picture spans the board, its transparent parts showing the plain tint. The sheen treats the
// disc as a slightly domed mirror with fine concentric grooves: a broad glow and a sharp glint
// where the dome faces the half vector, and a streak through the centre from the grooves, all
// lit by a light that "_Rotation" turns, so tilting the device sweeps the shine over the board.
// The rim darkens like a bent metal edge. Drawn instanced (v_Instanced 1) the rim is blended and
// the neighbours' shadows are lit in.
uniform sampler2D _MainTex;
uniform sampler2D _SecondTex;
uniform vec4 _Color;
uniform mat4 _Rotation;
uniform float _Cutoff;
uniform float _Gloss;
uniform float _Multiplier;
uniform vec3 u_CameraPos;
uniform vec3 u_CameraForward;
uniform float u_Ortho;
in vec2 v_MaskUV;
in vec2 v_PicUV;
in vec4 v_Color;
in vec3 v_Normal;
in vec3 v_WorldPos;
in float v_Instanced;
out vec4 o_Color;
void main() {
  vec2 dx = dFdx(v_MaskUV);
  vec2 dy = dFdy(v_MaskUV);
  vec2 cell = fract(v_MaskUV);
  // Gradients of the unwrapped coordinate keep the cell seams free of filtering artefacts.
  vec4 mask = textureGrad(_MainTex, cell, dx, dy);
  bool blended = v_Instanced > 0.5;
  float alpha;
  if (blended) {
    // A smooth rim: the mask's edge sharpened to about one pixel and blended over what was
    // drawn before (the board draws the faces behind before the ones over them).
    float w = max(fwidth(mask.a), 1e-3);
    alpha = clamp((mask.a - 0.5) / w + 0.5, 0.0, 1.0) * _Color.a;
    if (alpha < 0.02) discard;
  } else {
    alpha = mask.a * _Color.a * v_Color.a;
    if (alpha < _Cutoff) discard;
  }
  // Where the picture is transparent (an unpainted canvas) the face shows its plain tint.
  vec4 picture = texture(_SecondTex, v_PicUV);
  vec3 base = mix(vec3(1.0), picture.rgb, picture.a) * _Color.rgb * v_Color.rgb * mask.rgb * _Multiplier;
  if (blended) {
    // The neighbours lying over this face (the one a row up in the cell and the two of the
    // other layer beside it) cast soft shadows a little below themselves; the mask's blurred
    // mip gives their shape.
    vec2 c = cell - vec2(0.5);
    const float lod = 3.0;
    float sh = textureLod(_MainTex, (c - vec2(0.0, 0.92)) / 1.2 + 0.5, lod).a;
    sh = max(sh, textureLod(_MainTex, (c - vec2(0.5, 0.48)) / 1.2 + 0.5, lod).a);
    sh = max(sh, textureLod(_MainTex, (c - vec2(-0.5, 0.48)) / 1.2 + 0.5, lod).a);
    base *= 1.0 - 0.4 * sh;
  }

  vec3 N = normalize(v_Normal);
  if (!gl_FrontFacing) N = -N;
  vec3 V = u_Ortho > 0.5 ? -u_CameraForward : normalize(u_CameraPos - v_WorldPos);

  // The cell's own axes in world space, from screen derivatives (valid for batched vertices).
  vec3 dpx = dFdx(v_WorldPos);
  vec3 dpy = dFdy(v_WorldPos);
  vec3 px = cross(dpy, N);
  vec3 py = cross(N, dpx);
  vec3 T = px * dx.x + py * dy.x;
  vec3 B = px * dx.y + py * dy.y;
  float handed = dot(cross(dpx, dpy), N) < 0.0 ? -1.0 : 1.0;
  float inv = handed * inversesqrt(max(max(dot(T, T), dot(B, B)), 1e-30));
  T *= inv;
  B *= inv;

  vec2 p = cell * 2.0 - 1.0;
  float r = length(p);
  vec3 n = normalize(N + (T * p.x + B * p.y) * 0.4);
  vec3 L = normalize(mat3(_Rotation) * vec3(-0.33, 0.52, -0.79));
  vec3 H = normalize(L + V);
  float nh = max(dot(n, H), 0.0);
  float broad = pow(nh, 8.0);
  float glint = pow(nh, 120.0);
  // The grooves light a band through the centre across the half vector's in-plane direction;
  // it fades out when the light comes straight on and the dome's spot takes over.
  vec3 groove = T * (-p.y) + B * p.x;
  float gl = length(groove);
  float th = gl > 1e-4 ? dot(groove / gl, H) : 0.0;
  float inPlane = length(H - N * dot(N, H));
  float streak = pow(max(1.0 - th * th, 0.0), 24.0) * smoothstep(0.05, 0.3, r) *
                 smoothstep(0.05, 0.35, inPlane) * max(dot(N, H), 0.0);
  float specular = _Gloss * (0.22 * broad + 0.7 * glint + 0.25 * streak);

  float rim = smoothstep(0.6, 1.0, r);
  float lambert = 0.82 + 0.18 * dot(n, L);
  float luma = max(max(base.r, base.g), max(base.b, 0.2));
  vec3 tint = mix(vec3(1.0), base / luma, 0.5);  // metallic: the highlight keeps some colour
  vec3 c = base * lambert * (1.0 - 0.35 * rim) + tint * specular * (1.0 - 0.6 * rim);
  o_Color = vec4(min(c, vec3(1.0)), blended ? alpha : 1.0);
}
