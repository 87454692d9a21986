// The workers' building block: which job a thread takes, calling off queued, running and
// finished jobs, when threads are started and end, and a bounded stop that leaves a stuck
// thread a state of its own to end in.
#include "app/worker_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace vistelo {
namespace {

struct Job {
  std::uint32_t id = 0;
  bool urgent = false;  // awaited
  bool ahead = false;   // prepared ahead
  bool stuck = false;   // never looks whether it is called off
  int tag = 0;
};

Job urgent() {
  Job job;
  job.urgent = true;
  return job;
}
Job ahead() {
  Job job;
  job.ahead = true;
  return job;
}
Job stuck() {
  Job job;
  job.stuck = true;
  return job;
}
Job tagged(int tag) {
  Job job;
  job.tag = tag;
  return job;
}

struct Result {
  std::uint32_t id = 0;
  int tag = 0;
  bool sawCallOff = false;
};

using Block = WorkerThreads<Job, Result>;
using CalledOff = Block::CalledOff;

// Waits for `done` at most ten seconds; false when it never came.
template <typename Done>
bool eventually(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Long enough for a thread that was going to take a job to have taken it.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

// The jobs' side: each job says it has started and then waits until its gate is opened
// (or, unless stuck, until it is called off). Owned by the work function, so that a
// thread left behind still has it.
class Bench {
 public:
  Result work(const Job& job, const CalledOff& calledOff) {
    const std::uint32_t id = job.id;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      started_.push_back(id);
    }
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_.count(id) != 0 || allOpen_) break;
      }
      if (!job.stuck && calledOff()) {
        std::lock_guard<std::mutex> lock(mutex_);
        sawCallOff_.insert(id);
        return {id, job.tag, true};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {id, job.tag, false};
  }

  void open(std::uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.insert(id);
  }
  void openAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    allOpen_ = true;
  }
  std::vector<std::uint32_t> started() {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }
  bool hasStarted(std::uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(started_.begin(), started_.end(), id) != started_.end();
  }
  bool sawCallOff(std::uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    return sawCallOff_.count(id) != 0;
  }

 private:
  std::mutex mutex_;
  std::vector<std::uint32_t> started_;
  std::set<std::uint32_t> open_;
  std::set<std::uint32_t> sawCallOff_;
  bool allOpen_ = false;
};

// Starts real threads, detached as the program's are, and counts them.
struct Threads {
  std::atomic<int> started{0};
  std::atomic<int> ended{0};
  std::atomic<bool> failing{false};
};

struct Fixture {
  std::shared_ptr<Bench> bench = std::make_shared<Bench>();
  std::shared_ptr<Threads> threads = std::make_shared<Threads>();
  std::shared_ptr<std::atomic<int>> tells = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<std::uint64_t>> clock = std::make_shared<std::atomic<std::uint64_t>>(0);

  Block::Rules rules(int steady, int most = 0) const {
    Block::Rules rules;
    std::shared_ptr<Bench> jobs = bench;
    rules.work = [jobs](const Job& job, const CalledOff& calledOff) { return jobs->work(job, calledOff); };
    std::shared_ptr<Threads> counted = threads;
    rules.startThread = [counted](std::function<void()> body) {
      if (counted->failing) return false;
      ++counted->started;
      std::thread([counted, body = std::move(body)] {
        body();
        ++counted->ended;
      }).detach();
      return true;
    };
    rules.steadyThreads = steady;
    rules.mostThreads = most > 0 ? most : steady;
    std::shared_ptr<std::atomic<std::uint64_t>> now = clock;
    rules.clock = [now] { return now->load(); };
    return rules;
  }

  void tellTo(Block& block) const {
    std::shared_ptr<std::atomic<int>> count = tells;
    block.tellTo([count] { ++*count; });
  }

  // Every thread has ended: nothing of the test runs on after it.
  bool threadsEnded() const {
    return eventually([this] { return threads->ended == threads->started; });
  }
};

void submit(Block& block, std::uint32_t id, Job job = {}, bool first = false) {
  job.id = id;
  block.submit(id, job, first);
}

// Takes every result until `count` have come; their ids in order.
std::vector<std::uint32_t> takeResults(Block& block, std::size_t count, std::vector<Result>* results = nullptr) {
  std::vector<std::uint32_t> ids;
  eventually([&] {
    Result result;
    while (block.take(result)) {
      ids.push_back(result.id);
      if (results != nullptr) results->push_back(result);
    }
    return ids.size() >= count;
  });
  return ids;
}

TEST(WorkerThreadsTest, OneThreadTakesTheJobsInTheirTurn) {
  enum Op { kSubmit, kSubmitFirst, kBringForward, kCancel };
  struct Step {
    Op op;
    std::uint32_t id;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::uint32_t> order;  // after job 1, which holds the thread meanwhile
    std::uint32_t changed;             // the job brought forward and changed on the way
  };
  const Case cases[] = {
      {"in the order they came", {{kSubmit, 2}, {kSubmit, 3}, {kSubmit, 4}}, {1, 2, 3, 4}, 0},
      {"one put first", {{kSubmit, 2}, {kSubmit, 3}, {kSubmitFirst, 4}}, {1, 4, 2, 3}, 0},
      {"one brought forward", {{kSubmit, 2}, {kSubmit, 3}, {kSubmit, 4}, {kBringForward, 3}}, {1, 3, 2, 4}, 3},
      {"firsts newest first", {{kSubmitFirst, 2}, {kSubmitFirst, 3}, {kSubmit, 4}}, {1, 3, 2, 4}, 0},
      {"one called off in the queue", {{kSubmit, 2}, {kSubmit, 3}, {kCancel, 2}}, {1, 3}, 0},
      {"number 0 is no job", {{kSubmit, 0}, {kSubmit, 2}}, {1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    {
      Block block(fixture.rules(1));
      fixture.tellTo(block);
      submit(block, 1);
      ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(1); }));
      for (const Step& step : c.steps) {
        switch (step.op) {
          case kSubmit: submit(block, step.id); break;
          case kSubmitFirst: submit(block, step.id, {}, true); break;
          case kBringForward:
            EXPECT_TRUE(block.bringForward(step.id, [](Job& job) { job.tag = 7; }));
            break;
          case kCancel: EXPECT_TRUE(block.cancel(step.id)); break;
        }
      }
      fixture.bench->openAll();
      std::vector<Result> results;
      EXPECT_EQ(takeResults(block, c.order.size(), &results), c.order);
      EXPECT_EQ(fixture.bench->started(), c.order);
      // One word for each result; it follows the result, so it may come after the take.
      EXPECT_TRUE(eventually([&] { return *fixture.tells == static_cast<int>(c.order.size()); }));
      for (const Result& result : results) EXPECT_EQ(result.tag, result.id == c.changed ? 7 : 0) << result.id;
      EXPECT_EQ(fixture.threads->started, 1);
      EXPECT_TRUE(block.stop(5000));
    }
    EXPECT_TRUE(fixture.threadsEnded());
  }
}

TEST(WorkerThreadsTest, AJobAheadWaitsForTheOneAheadInTheWorksWhileAnAwaitedOnePasses) {
  Fixture fixture;
  Block::Rules rules = fixture.rules(2);
  // Jobs ahead one at a time; awaited jobs whenever a thread is free.
  rules.mayTake = [](const Job& next, const std::vector<const Job*>& inTheWorks) {
    if (!next.ahead) return true;
    for (const Job* job : inTheWorks)
      if (job->ahead) return false;
    return true;
  };
  {
    Block block(rules);
    submit(block, 1, ahead());
    ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(1); }));
    submit(block, 2, ahead());
    submit(block, 3);
    ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(3); }));
    fixture.bench->open(3);
    EXPECT_EQ(takeResults(block, 1), std::vector<std::uint32_t>{3});
    settle();
    EXPECT_FALSE(fixture.bench->hasStarted(2));  // a thread is free, but 1 is still in the works
    fixture.bench->open(1);
    ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(2); }));
    fixture.bench->openAll();
    EXPECT_EQ(takeResults(block, 2), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(fixture.bench->started(), (std::vector<std::uint32_t>{1, 3, 2}));
    EXPECT_TRUE(block.stop(5000));
  }
  EXPECT_TRUE(fixture.threadsEnded());
}

TEST(WorkerThreadsTest, ACalledOffJobHandsNothingBackWhereverItWas) {
  Fixture fixture;
  {
    Block block(fixture.rules(2));
    fixture.tellTo(block);
    submit(block, 1);  // done, and its result waits
    fixture.bench->open(1);
    ASSERT_TRUE(eventually([&] { return *fixture.tells == 1; }));
    submit(block, 2);  // in the works
    submit(block, 3);  // in the works
    ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(2) && fixture.bench->hasStarted(3); }));
    submit(block, 4);  // queued
    EXPECT_FALSE(block.bringForward(2, nullptr));  // not in the queue
    EXPECT_TRUE(block.cancel(1));
    EXPECT_TRUE(block.cancel(2));
    EXPECT_TRUE(block.cancel(4));
    EXPECT_FALSE(block.cancel(9));  // none out under that number
    EXPECT_TRUE(eventually([&] { return fixture.bench->sawCallOff(2); }));
    // The number of the job called off is free again: a new job under it is its own.
    submit(block, 2, tagged(5));
    fixture.bench->open(3);
    std::vector<Result> results;
    EXPECT_EQ(takeResults(block, 1, &results), std::vector<std::uint32_t>{3});
    fixture.bench->open(2);
    EXPECT_EQ(takeResults(block, 1, &results), std::vector<std::uint32_t>{2});
    settle();
    Result late;
    EXPECT_FALSE(block.take(late));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].tag, 5);
    EXPECT_FALSE(results[1].sawCallOff);
    EXPECT_FALSE(fixture.bench->hasStarted(4));
    EXPECT_TRUE(block.stop(5000));
  }
  EXPECT_TRUE(fixture.threadsEnded());
}

TEST(WorkerThreadsTest, CallingOffEverythingLeavesNothingToTake) {
  Fixture fixture;
  {
    Block block(fixture.rules(1));
    submit(block, 1);
    fixture.bench->open(1);
    ASSERT_TRUE(eventually([&] { return fixture.threads->started == 1 && fixture.bench->hasStarted(1); }));
    settle();
    submit(block, 2);
    ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(2); }));
    submit(block, 3);
    block.cancelAll();
    EXPECT_TRUE(eventually([&] { return fixture.bench->sawCallOff(2); }));
    // What comes after the call-off is done as usual.
    submit(block, 4);
    fixture.bench->open(4);
    EXPECT_EQ(takeResults(block, 1), std::vector<std::uint32_t>{4});
    EXPECT_FALSE(fixture.bench->hasStarted(3));
    EXPECT_TRUE(block.stop(5000));
  }
  EXPECT_TRUE(fixture.threadsEnded());
}

TEST(WorkerThreadsTest, TheStopReturnsInTimeAndAThreadLeftBehindEndsOnItsOwn) {
  Fixture fixture;
  {
    Block block(fixture.rules(2));
    fixture.tellTo(block);
    submit(block, 1);
    fixture.bench->open(1);
    ASSERT_TRUE(eventually([&] { return *fixture.tells == 1; }));  // a result waits
    submit(block, 2, stuck());  // stuck: never looks whether it should stop
    submit(block, 3);                        // polite: stops when told
    ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(2) && fixture.bench->hasStarted(3); }));
    submit(block, 4);  // queued
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(block.stop(50));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_TRUE(fixture.bench->sawCallOff(3));
    Result result;
    EXPECT_FALSE(block.take(result));  // what waited was dropped
    submit(block, 5);                  // nothing is taken any more
    EXPECT_FALSE(block.stop(0));
    // The block goes; the stuck thread still holds the state.
  }
  fixture.bench->openAll();
  EXPECT_TRUE(fixture.threadsEnded());
  EXPECT_EQ(fixture.threads->started, 2);
  EXPECT_EQ(*fixture.tells, 1);  // nothing told after the stop
  EXPECT_FALSE(fixture.bench->hasStarted(4));
  EXPECT_FALSE(fixture.bench->hasStarted(5));
}

TEST(WorkerThreadsTest, AStopWithEveryJobAnsweringReturnsTrue) {
  Fixture fixture;
  Block block(fixture.rules(1));
  EXPECT_TRUE(block.stop(0));  // no thread was ever started
  Block busy(fixture.rules(2));
  submit(busy, 1);
  submit(busy, 2);
  ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(1) && fixture.bench->hasStarted(2); }));
  EXPECT_TRUE(busy.stop(5000));
  EXPECT_TRUE(fixture.bench->sawCallOff(1));
  EXPECT_TRUE(fixture.bench->sawCallOff(2));
  EXPECT_TRUE(fixture.threadsEnded());
}

TEST(WorkerThreadsTest, SteadyThreadsWaitForWorkAndOthersEndWhenThereIsNone) {
  struct Case {
    const char* name;
    int steady;
    bool threadsWait;
    int startedForFive;  // threads started for five jobs at once
    int endedAfter;      // threads ended when they are done
  };
  const Case cases[] = {
      {"two that wait", 2, true, 2, 0},
      {"one while there is work", 1, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    Block::Rules rules = fixture.rules(c.steady);
    rules.threadsWait = c.threadsWait;
    {
      Block block(rules);
      for (std::uint32_t id = 1; id <= 5; ++id) submit(block, id);
      fixture.bench->openAll();
      EXPECT_EQ(takeResults(block, 5).size(), 5u);
      EXPECT_EQ(fixture.threads->started, c.startedForFive);
      EXPECT_TRUE(eventually([&] { return fixture.threads->ended == c.endedAfter; }));
      settle();
      EXPECT_EQ(fixture.threads->ended, c.endedAfter);
      // The next job: a thread that waits takes it, else a new one is started.
      submit(block, 6);
      EXPECT_EQ(takeResults(block, 1), std::vector<std::uint32_t>{6});
      EXPECT_EQ(fixture.threads->started, c.startedForFive + (c.threadsWait ? 0 : 1));
      EXPECT_TRUE(block.stop(5000));
    }
    EXPECT_TRUE(fixture.threadsEnded());
  }
}

TEST(WorkerThreadsTest, AJobNoThreadCanTakeIsAnsweredOrWaitsForTheNextTry) {
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "waits");
    Fixture fixture;
    Block::Rules rules = fixture.rules(1);
    if (answered) rules.noThread = [](const Job& job) { return Result{job.id, -1, false}; };
    fixture.threads->failing = true;
    {
      Block block(rules);
      fixture.tellTo(block);
      submit(block, 1);
      std::vector<Result> results;
      Result result;
      while (block.take(result)) results.push_back(result);
      if (answered) {
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].id, 1u);
        EXPECT_EQ(results[0].tag, -1);
        EXPECT_EQ(*fixture.tells, 1);
      } else {
        EXPECT_TRUE(results.empty());
        fixture.threads->failing = false;
        block.nudge();  // threads can be started again
        fixture.bench->openAll();
        EXPECT_EQ(takeResults(block, 1), std::vector<std::uint32_t>{1});
      }
      EXPECT_TRUE(block.stop(5000));
    }
    EXPECT_TRUE(fixture.threadsEnded());
  }
}

TEST(WorkerThreadsTest, AnotherThreadTakesAnUrgentJobOnlyWhileEveryOneInTheWorksHangs) {
  Fixture fixture;
  Block::Rules rules = fixture.rules(1, 2);
  rules.hungMilliseconds = 1000;
  rules.urgent = [](const Job& job) { return job.urgent; };
  {
    Block block(rules);
    submit(block, 1);  // hangs from 0 on
    ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(1); }));
    submit(block, 2);  // not urgent: it waits
    *fixture.clock = 5000;
    block.nudge();
    EXPECT_EQ(fixture.threads->started, 1);
    *fixture.clock = 500;
    submit(block, 3, urgent(), true);
    *fixture.clock = 999;
    block.nudge();
    EXPECT_EQ(fixture.threads->started, 1);  // not hung long enough yet
    *fixture.clock = 1000;
    block.nudge();
    EXPECT_EQ(fixture.threads->started, 2);
    ASSERT_TRUE(eventually([&] { return fixture.bench->hasStarted(3); }));
    // Both hang now; there is no third thread, however long.
    submit(block, 4, urgent(), true);
    *fixture.clock = 10000;
    block.nudge();
    EXPECT_EQ(fixture.threads->started, 2);
    fixture.bench->open(3);
    fixture.bench->open(4);
    fixture.bench->open(2);
    EXPECT_EQ(takeResults(block, 3), (std::vector<std::uint32_t>{3, 4, 2}));
    // With no job left the extra thread ends; the steady one stays in its job.
    EXPECT_TRUE(eventually([&] { return fixture.threads->ended == 1; }));
    fixture.bench->open(1);
    EXPECT_EQ(takeResults(block, 1), std::vector<std::uint32_t>{1});
    EXPECT_TRUE(block.stop(5000));
  }
  EXPECT_TRUE(fixture.threadsEnded());
}

TEST(WorkerThreadsTest, ResultsAreToldWhereTheBlockIsToldToTellThem) {
  Fixture fixture;
  Block block(fixture.rules(1));
  submit(block, 1);  // nobody is told yet
  fixture.bench->openAll();
  EXPECT_EQ(takeResults(block, 1), std::vector<std::uint32_t>{1});
  fixture.tellTo(block);
  submit(block, 2);
  EXPECT_EQ(takeResults(block, 1), std::vector<std::uint32_t>{2});
  EXPECT_TRUE(eventually([&] { return *fixture.tells == 1; }));
  block.tellTo(nullptr);
  submit(block, 3);
  EXPECT_EQ(takeResults(block, 1), std::vector<std::uint32_t>{3});
  EXPECT_EQ(*fixture.tells, 1);
  EXPECT_TRUE(block.stop(5000));
  EXPECT_TRUE(fixture.threadsEnded());
}

}  // namespace
}  // namespace vistelo
