uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_Normal;
out vec4 o_Color;
void main() {
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
  float d = max(dot(n, -u_LightDir), 0.0);
  vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
  o_Color = vec4(c.rgb * (u_Ambient + u_LightColor * d), c.a);
}
