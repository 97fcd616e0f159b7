// The sequin faces drawn many at once: the quad's uv (0..1 across it) picks the corner, each
// instance brings its world matrix (three rows) and its picture cell (the uv at the quad's
// uv (0, 0), then the step to (1, 1), so a face turned half a turn has a negative step).
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 5) in vec4 i_Row0;
layout(location = 6) in vec4 i_Row1;
layout(location = 7) in vec4 i_Row2;
layout(location = 8) in vec4 i_Cell;
uniform mat4 u_ViewProj;
uniform vec4 _MainTex_ST;
uniform vec4 _SecondTex_ST;
out vec2 v_MaskUV;
out vec2 v_PicUV;
out vec4 v_Color;
out vec3 v_Normal;
out vec3 v_WorldPos;
out float v_Instanced;
void main() {
  vec4 p = vec4(a_Position, 1.0);
  vec3 world = vec3(dot(i_Row0, p), dot(i_Row1, p), dot(i_Row2, p));
  mat3 basis = transpose(mat3(i_Row0.xyz, i_Row1.xyz, i_Row2.xyz));
  v_WorldPos = world;
  // Faces are scaled the same on every axis, so the model matrix turns normals as it turns
  // directions.
  v_Normal = basis * a_Normal;
  vec2 uv = i_Cell.xy + a_UV * i_Cell.zw;
  v_MaskUV = uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_PicUV = uv * _SecondTex_ST.xy + _SecondTex_ST.zw;
  v_Color = vec4(1.0);
  v_Instanced = 1.0;
  gl_Position = u_ViewProj * vec4(world, 1.0);
}
