/*
 * Checks how a .prefab.json file becomes a template GameObject and how Instantiate turns the
 * template into live copies. Before each ResourcesTemplate test the component types are registered
 * and kLevel is written to disk; Resources::Load then builds the tree and resolves the paths held
 * in reference fields. A fault in one component or reference is logged and the rest still loads,
 * while unreadable text, a bad version or a bad root makes the load return null. Templates belong
 * to the current Engine's world and die with it.
 */
#include "platform/resources/object_template.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/sprite.h"
#include "resources_fixture.h"

namespace platform {
namespace {

// Run is 5 and not 1, so using a name's position in the list instead of its value would fail the
// Gait::Run check.
enum class Gait { Walk = 0, Run = 5 };

// Serves as the target of component references and as the type of the faulty entries under
// "Broken".
class TestWheel : public Component {
 public:
  int spokes = 0;
};

// Has a field for each kind of value the tests load. The plain defaults differ from the values in
// kLevel, so a field that was never filled in shows up.
class TestMover : public Component {
 public:
  float speed = 1.0f;
  bool loop = false;
  std::string label = "none";
  Vector3 target;
  Quaternion turn;
  Color tint = Color::White();
  Gait gait = Gait::Walk;
  std::vector<int> steps;
  // Object references are written as paths in the file, and a copy's references must point into
  // the copy.
  Ref<GameObject> body;
  // The path names an object, and the reference takes the TestWheel component found on it.
  Ref<TestWheel> wheel;
  std::vector<Ref<GameObject>> stops;
  // Resources are held by shared_ptr, and copies of the object share them.
  std::shared_ptr<Texture2D> picture;
  std::vector<std::shared_ptr<Sprite>> icons;
  std::shared_ptr<Sprite> missingIcon;
};

// Ties the JSON type and field names to members. It runs in SetUp, so with several tests in one
// process the same names are registered repeatedly.
void RegisterTestTypes() {
  ComponentRegistry::Register<TestWheel>("TestWheel").Field("spokes", &TestWheel::spokes);
  ComponentRegistry::Register<TestMover>("TestMover")
      .Field("speed", &TestMover::speed)
      .Field("loop", &TestMover::loop)
      .Field("label", &TestMover::label)
      .Field("target", &TestMover::target)
      .Field("turn", &TestMover::turn)
      .Field("tint", &TestMover::tint)
      .Field("gait", &TestMover::gait, {{"Walk", Gait::Walk}, {"Run", Gait::Run}})
      .Field("steps", &TestMover::steps)
      .Field("body", &TestMover::body)
      .Field("wheel", &TestMover::wheel)
      .Field("stops", &TestMover::stops)
      .Field("picture", &TestMover::picture)
      .Field("icons", &TestMover::icons)
      .Field("missingIcon", &TestMover::missingIcon);
}

// The root has no "name", so it takes the file's. Its references name children that appear later
// in the text, so they can be resolved only once those objects exist. "Pictures/Sea" and
// "Pictures/None" are never written to disk, which exercises missing resources.
constexpr const char* kLevel = R"({
  "version": 1,
  "root": {
    "tag": "Level", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [{"type": "TestMover", "speed": 2.5, "loop": true, "label": "ride", "target": [4, 5, 6],
                    "turn": [0, 0, 90], "tint": "#FF000080", "gait": "Run", "steps": [3, 1, 2],
                    "body": "Body", "wheel": "Body/Wheel", "stops": [".", "Body/Wheel"],
                    "picture": "Pictures/Sky", "icons": ["Pictures/Sky", "Pictures/Sea"],
                    "missingIcon": "Pictures/None"}],
    "children": [
      {"name": "Body", "children": [{"name": "Wheel", "position": [0, -1, 0],
                                     "components": [{"type": "TestWheel", "spokes": 5}]}]},
      {"name": "Broken", "active": false,
       "components": [{"type": "TestWheel", "spokes": "many"}, {"type": "Hovercraft"},
                      {"type": "TestWheel", "spokes": 7, "colour": "red"}]}
    ]
  }
})";

class ResourcesTemplate : public ResourcesFixture {
 protected:
  void SetUp() override {
    // The base must go first: it creates the assets folder and sets the root that Write uses.
    ResourcesFixture::SetUp();
    RegisterTestTypes();
    Write("Pictures/Sky.png", PatternTexture(2, 2).EncodeToPNG());
    // The returned path is kept because log messages begin with it.
    file = Write("Aqua_Level_3.prefab.json", kLevel);
  }
  // Constructed with the fixture, so a world exists before SetUp and until after TearDown.
  Engine engine;
  std::string file;
};

TEST_F(ResourcesTemplate, BuildsTheTreeAndSkipsOnlyTheBadComponent) {
  // Placed before the first load, because the messages are logged while the tree is built and a
  // later load returns the cached template.
  LogCapture log;
  GameObject* level = Resources::Load<GameObject>("Aqua_Level_3");
  ASSERT_NE(nullptr, level);
  EXPECT_TRUE(level->IsTemplate());
  EXPECT_EQ("Aqua_Level_3", level->name);
  EXPECT_EQ("Level", level->tag);
  EXPECT_EQ(3, level->layer);
  EXPECT_EQ(Vector3(1, 2, 3), level->transform.LocalPosition());
  EXPECT_EQ(Quaternion::Euler(0, 90, 0), level->transform.LocalRotation());
  EXPECT_EQ(Vector3(2, 2, 2), level->transform.LocalScale());
  // A second load returns the same template, not a new tree.
  EXPECT_EQ(level, Resources::Load<GameObject>("Aqua_Level_3"));

  auto* mover = level->GetComponent<TestMover>();
  ASSERT_NE(nullptr, mover);
  EXPECT_EQ(2.5f, mover->speed);
  EXPECT_TRUE(mover->loop);
  EXPECT_EQ("ride", mover->label);
  EXPECT_EQ(Vector3(4, 5, 6), mover->target);
  EXPECT_EQ(Quaternion::Euler(0, 0, 90), mover->turn);
  // Compared as bytes: the alpha digits 80 in "#FF000080" are hexadecimal for 128.
  EXPECT_EQ(Color32(255, 0, 0, 128), mover->tint.ToColor32());
  EXPECT_EQ(Gait::Run, mover->gait);
  EXPECT_EQ((std::vector<int>{3, 1, 2}), mover->steps);
  Transform* wheelObject = level->transform.Find("Body/Wheel");
  ASSERT_NE(nullptr, wheelObject);
  EXPECT_EQ(level->transform.Find("Body")->gameObject, mover->body.Get());
  EXPECT_EQ(wheelObject->gameObject->GetComponent<TestWheel>(), mover->wheel.Get());
  EXPECT_EQ(5, mover->wheel->spokes);
  ASSERT_EQ(2u, mover->stops.size());
  // The path "." means the object that holds the component, here the root.
  EXPECT_EQ(level, mover->stops[0].Get());
  EXPECT_EQ(wheelObject->gameObject, mover->stops[1].Get());
  EXPECT_EQ(Resources::Load<Texture2D>("Pictures/Sky"), mover->picture);
  EXPECT_EQ(nullptr, mover->missingIcon);
  ASSERT_EQ(2u, mover->icons.size());
  EXPECT_EQ(mover->picture, mover->icons[0]->Texture());
  // A missing resource leaves a null entry in the list instead of shortening it, so the other
  // entries keep their index.
  EXPECT_EQ(nullptr, mover->icons[1]);

  // The bad entries are reported by file, key and reason; the good one beside them loads.
  GameObject* broken = level->transform.Find("Broken")->gameObject;
  EXPECT_FALSE(broken->ActiveSelf());
  // Of the three entries one survives: "many" is no integer, so that whole component is dropped,
  // Hovercraft is not a registered type, and the third has just an unknown extra field.
  ASSERT_EQ(1u, broken->GetComponents<TestWheel>().size());
  EXPECT_EQ(7, broken->GetComponent<TestWheel>()->spokes);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": root.children[1].components[0].spokes: expected an integer, got a string"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": root.children[1].components[0]: component TestWheel skipped"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": root.children[1].components[1].type: unknown component type 'Hovercraft'"));
  // An unknown field or a missing resource is a warning and the component stays; a value of the
  // wrong type is an error and costs the component.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, file + ": root.children[1].components[2].colour: unknown field of TestWheel"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, file + ": root.components[0].missingIcon: no Sprite resource at 'Pictures/None'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, file + ": root.components[0].icons[1]: no Sprite resource at 'Pictures/Sea'"));
}

TEST_F(ResourcesTemplate, EachCopyReferencesItsOwnObjects) {
  GameObject* level = Resources::Load<GameObject>("Aqua_Level_3");
  ASSERT_NE(nullptr, level);
  GameObject* first = Instantiate(level);
  GameObject* second = Instantiate(level);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  EXPECT_FALSE(first->IsTemplate());
  EXPECT_TRUE(first->ActiveInHierarchy());
  // Being inactive is part of the copied state, while being a template is not.
  EXPECT_FALSE(first->transform.Find("Broken")->gameObject->ActiveSelf());

  auto* templateMover = level->GetComponent<TestMover>();
  for (GameObject* copy : {first, second}) {
    SCOPED_TRACE(copy == first ? "first" : "second");
    auto* mover = copy->GetComponent<TestMover>();
    ASSERT_NE(nullptr, mover);
    GameObject* wheelObject = copy->transform.Find("Body/Wheel")->gameObject;
    // If references were copied as they are, this one would still point at the template's Body.
    EXPECT_EQ(copy->transform.Find("Body")->gameObject, mover->body.Get());
    EXPECT_EQ(wheelObject->GetComponent<TestWheel>(), mover->wheel.Get());
    ASSERT_EQ(2u, mover->stops.size());
    EXPECT_EQ(copy, mover->stops[0].Get());
    EXPECT_EQ(wheelObject, mover->stops[1].Get());
    EXPECT_EQ(templateMover->picture, mover->picture);  // resources are shared, not copied
  }
  // The copies are independent of each other and of the template.
  first->GetComponent<TestMover>()->wheel->spokes = 9;
  first->GetComponent<TestMover>()->speed = 7;
  // The wheel is reached through the reference, so 5 here proves that the copies refer to separate
  // wheels.
  EXPECT_EQ(5, second->GetComponent<TestMover>()->wheel->spokes);
  EXPECT_EQ(5, templateMover->wheel->spokes);
  EXPECT_EQ(2.5f, second->GetComponent<TestMover>()->speed);
  EXPECT_EQ(level->transform.Find("Body")->gameObject, templateMover->body.Get());

  // A copy of a copy points into the newest copy too.
  GameObject* third = Instantiate(first);
  EXPECT_EQ(third->transform.Find("Body")->gameObject, third->GetComponent<TestMover>()->body.Get());
  Destroy(first);
  // Lets a frame pass, so that a removal deferred to the end of the frame has also happened before
  // the second copy is checked.
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(second->GetComponent<TestMover>()->body);
}

TEST_F(ResourcesTemplate, UnusableFilesGiveNoneWithAnError) {
  // Pairs a file's text with the start of the reason expected after the file name. Each case must
  // yield no object at all, not a partial tree.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"version": 1, "root": {"name": )", "malformed JSON"},
      {R"({"version": 2, "root": {}})", "version: version 2 is not supported"},
      {R"({"root": {}})", "version: missing"},
      {R"({"version": 1, "root": [1]})", "root: expected an object"},
      {R"({"version": 1})", "root: missing"},
  };
  int index = 0;
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    // A new name for each case keeps the files apart, so no load can be answered by an earlier
    // one.
    const std::string name = "Bad" + std::to_string(index++);
    const std::string badFile = Write("Levels/" + name + ".prefab.json", text);
    LogCapture log;
    EXPECT_EQ(nullptr, Resources::Load<GameObject>("Levels/" + name));
    EXPECT_TRUE(log.Contains(LogLevel::Error, badFile + ": " + reason)) << log.Records().front().text;
  }
}

TEST_F(ResourcesTemplate, ObjectsNestedTooDeepAreCutWithAnError) {
  // A chain of objects each holding the next, as deep as the text allows.
  auto chain = [](int depth) {
    std::string text = R"({"version": 1, "root": {"name": "N0")";
    // Every round opens one array and one object, and the next loop closes them. For example,
    // chain(2) gives a root N0 whose only child is N1.
    for (int i = 1; i < depth; ++i) text += R"(, "children": [{"name": "N)" + std::to_string(i) + "\"";
    for (int i = 1; i < depth; ++i) text += "}]";
    return text + "}}";
  };
  const int limit = ObjectTemplate::kMaxDepth;
  Write("Deep/Fits.prefab.json", chain(limit));
  // Each object adds two JSON levels, so this text nests 2 * (limit + 5) deep. That must stay
  // within the parser's own nesting limit, or the load would fail as text instead of being cut.
  const std::string tooDeep = Write("Deep/TooDeep.prefab.json", chain(limit + 5));
  const std::string far = Write("Deep/Far.prefab.json", chain(12000));
  // Counts the root as 1 and follows first children, which is enough because no object in a chain
  // has more than one.
  auto depthOf = [](GameObject* root) {
    int depth = 0;
    for (Transform* t = &root->transform; t; t = t->ChildCount() ? t->GetChild(0) : nullptr) ++depth;
    return depth;
  };
  {
    LogCapture log;
    GameObject* fits = Resources::Load<GameObject>("Deep/Fits");
    ASSERT_NE(nullptr, fits);
    EXPECT_EQ(limit, depthOf(fits));
    EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
  }
  LogCapture log;
  GameObject* cut = Resources::Load<GameObject>("Deep/TooDeep");
  ASSERT_NE(nullptr, cut);
  // The five objects past the limit are dropped and everything above them is kept.
  EXPECT_EQ(limit, depthOf(cut));
  // The reported path grows with every level, so its start and its end are matched separately.
  EXPECT_TRUE(log.Contains(LogLevel::Error, tooDeep + ": root" ));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "children: objects nested deeper than " + std::to_string(limit) + " levels"));
  // Far deeper than any stack allows: refused as text before anything is built.
  EXPECT_EQ(nullptr, Resources::Load<GameObject>("Deep/Far"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, far + ": malformed JSON (nested deeper than"));
}

TEST_F(ResourcesTemplate, TemplatesEndWithTheirWorld) {
  // Declared outside the block so that it outlives the world; a Ref tests false once its object is
  // gone, where a raw pointer would dangle.
  Ref<GameObject> old;
  {
    Engine other;  // its world is current while it lives
    old = Resources::Load<GameObject>("Aqua_Level_3");
    ASSERT_TRUE(old);
  }
  EXPECT_FALSE(old);
  // The cache does not hand out the dead template: the next load builds a new one.
  GameObject* fresh = Resources::Load<GameObject>("Aqua_Level_3");
  ASSERT_NE(nullptr, fresh);
  EXPECT_TRUE(fresh->IsTemplate());
  GameObject* copy = Instantiate(fresh);
  ASSERT_NE(nullptr, copy);
  // Finding the wheel with its value from the file shows that the new template was built in full.
  EXPECT_EQ(5, copy->GetComponentInChildren<TestWheel>()->spokes);
}

}  // namespace
}  // namespace platform
