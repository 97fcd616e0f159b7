#pragma once
// The sequin board: builds the default board (20 columns, two offset layers) and the fine
// 20 x 20 board from the piece template, switches between them, and puts pictures, colours and
// sequin-shape masks on the whole board through five shared materials.
// One class on purpose (with its .cpp, about 500 lines): the shell, the make mode, the
// poses and the tests reach the board by these fields and calls on `Segmenting::I`, and the
// three jobs (building the two boards, switching between them, dressing them) all work on the
// same five shared materials, the two board roots and the size limits. The builders sit in
// their own section at the end of the .cpp; the board's objects are made in board_setup, the
// camera fit in board_camera_fit, the stroke work in SequinsController.
#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {
class GameObject;
class InstancedRenderer;
class Material;
class Mesh;
class Texture2D;
}  // namespace platform

namespace board {

class IBoardShell;
class SequinsController;

class Segmenting : public platform::Component {
 public:
  enum class Pattern {
    def = 0,   // default board: 20 columns, rows from aspect, two layers
    mini = 1,  // fine board: 20 x 20, two layers
  };

  static inline platform::Ref<Segmenting> I;
  // Columns of the fine board, and of the default board unless the data says otherwise.
  static constexpr int kColumns = 20;

  // The five shared materials: faces of side 1 (first, second layer), faces of side 0 (first,
  // second layer), shadows.
  std::shared_ptr<platform::Material> mat1, mat2, mat3, mat4, mat5;
  int cols = 20;
  int rows = 0;
  // Columns the default board was built with: a switch back to it restores them, so the
  // mask repeats once per cell and the camera frames the board the data asked for.
  int defCols = kColumns;
  float aspect = 1.8f;   // height / width of the default board's picture area
  float scale = 0.3f;    // cell pitch and piece scale, world units
  float z = 0.0f;        // world z of every piece
  platform::Ref<platform::GameObject> spawnPoint;       // lower-left piece of the default board
  platform::Ref<platform::GameObject> leftBottomPoint;  // interface point: lower-left of the fine board
  platform::Ref<platform::GameObject> def, mini;        // roots of the two boards
  Pattern pattern = Pattern::def;
  Pattern patternBuf = Pattern::def;
  int pat = 0;  // the shell's first-start marker
  float offsetX = 0.025f;
  float offsetY = 0.02f;
  std::shared_ptr<platform::Texture2D> mask;    // face-1 mask
  std::shared_ptr<platform::Texture2D> mask1;   // face-0 mask
  std::shared_ptr<platform::Texture2D> shadow;  // shadow texture
  bool create = false;  // build the default board at the next frame
  platform::Ref<SequinsController> sc;
  platform::Ref<platform::GameObject> piece;  // the piece template
  // Draw each board with one instanced renderer on its root (four draws: one per face
  // material) instead of a renderer per face and shadow; the faces keep their renderers,
  // switched off.
  bool instanced = true;

  // The shell of the scene (menu state and cameras), or null while there is none.
  static IBoardShell* GameScr();

  // side 1: picture and colour of mat1/mat2; side 0: of mat3/mat4; other sides: nothing.
  void SetTexture(std::shared_ptr<platform::Texture2D> tex, int side, platform::Color color);
  void SetMask(std::shared_ptr<platform::Texture2D> mask, std::shared_ptr<platform::Texture2D> mask2,
               std::shared_ptr<platform::Texture2D> shadow);
  // Applies the layout the shell's screen asks for.
  void ChangePattern();
  // Hides both boards: a scene with no board of its own (a mini-game) keeps the board that
  // survived the scene change out of sight until a shell asks for a layout again.
  void HideBoards();
  // Applies `pattern`: shows its board, sets the picture offsets and scales, refills the
  // controller's sequin list and poses the board at rest.
  void Change();
  void BuildPiecesTwoSide();
  void BuildPiecesTwoSideQuiz();
  // One cell quad: vertices (-w/2, -h/2), (-w/2, h/2), (w/2, -h/2), (w/2, h/2); uv1..uv4 name
  // the vertices that get the cell's lower-left, upper-left, upper-right and lower-right corner.
  static std::shared_ptr<platform::Mesh> CreateMesh(float height, float width, float uvHeight,
                                                    float uvWidth, int colsIteration,
                                                    int rowsIteration, int uv1, int uv2, int uv3,
                                                    int uv4);
  // The four UVs CreateMesh gives its vertices 0..3.
  static std::array<platform::Vector2, 4> CellUV(float uvHeight, float uvWidth, int colsIteration,
                                                 int rowsIteration, int uv1, int uv2, int uv3,
                                                 int uv4);
  // aspect x cols rounded to the nearest integer, ties to even (28.5 -> 28, 29.5 -> 30).
  static int RowCount(float aspect, int cols);
  void RotateDown();

  // The controller the board feeds: `sc`, or the live controller when that one is gone.
  SequinsController* Controller() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The instanced renderer on a board root, made on first use.
  platform::InstancedRenderer* BoardRenderer(platform::GameObject* root);
  void BuildLayer(platform::GameObject* parent, platform::Vector3 origin, float uvHeight,
                  float uvWidth, bool secondLayer, bool writeUV);
  // World x, y of the fine board's lower-left piece.
  platform::Vector3 FineBoardOrigin() const;
  void RefillObjects(platform::GameObject* root);
};

}  // namespace board
