// Multicast events: snapshot invocation, removal by identity, clearing during a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"

using namespace platform;

namespace {

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void OnShown() { out->push_back(name); }
};

TEST(CoreEvents, RemoveByIdentityTakesTheLastOccurrence) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  Event<> e;
  e.Add(&a, &Listener::OnShown);
  e.Add(&b, &Listener::OnShown);
  e.Add(&a, &Listener::OnShown);
  e.Remove(&a, &Listener::OnShown);
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  e.Remove(&b, &Listener::OnShown);
  e.Remove(&b, &Listener::OnShown);  // absent: no effect
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST(CoreEvents, InvocationRunsOverASnapshot) {
  Event<int> e;
  std::vector<std::string> calls;
  EventHandle second;
  e.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    e.Remove(second);                                   // removed during the run: still called
    e.Add([&](int) { calls.push_back("late"); });       // added during the run: not called
  });
  second = e.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
  calls.clear();
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late"}));
}

TEST(CoreEvents, ClearDuringRunAndCopyIsSnapshot) {
  Event<> e;
  int count = 0;
  e.Add([&] {
    ++count;
    e.Clear();
  });
  e.Add([&] { ++count; });
  Event<> copy = e;
  e.Invoke();
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(e.Empty());
  copy.Invoke();  // the copy kept its own handlers
  EXPECT_EQ(count, 4);
  EXPECT_EQ(copy.Count(), 2u);  // its handler cleared the original, never the copy
}

}  // namespace
