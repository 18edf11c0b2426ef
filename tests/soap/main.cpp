#include "ModuleRegistrations.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The bindings register before any test, as at library load; the HTTP tests need an
// application object for their event loop.
int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  registerModulesMeasured();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
