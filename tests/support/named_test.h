/*
 * Registers a test with googletest at run time, wrapping a callable as its body and reporting the
 * caller's file and line.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <string>

namespace qrodk::test {

// A test whose name comes from data.
inline void AddTest(const char* suite, const std::string& name, std::function<void()> body,
                    std::source_location where = std::source_location::current()) {
  struct Test : testing::Test {
    explicit Test(std::function<void()> testBody) : run(std::move(testBody)) {}
    void TestBody() override { run(); }
    std::function<void()> run;
  };
  // Googletest calls the factory to run the test and deletes the result. The return type
  // testing::Test* sets the suite's fixture class.
  testing::RegisterTest(suite, name.c_str(), nullptr, nullptr, where.file_name(),
                        static_cast<int>(where.line()),
                        [body]() -> testing::Test* { return new Test(body); });
}

}  // namespace qrodk::test
