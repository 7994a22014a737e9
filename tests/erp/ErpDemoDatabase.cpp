/*
 * Generates one small demo database on the first SetUpTestSuite call, keeps it in demoDir for the
 * suites that follow, and hands out its path or private copies.
 */
#include "ErpDemoDatabase.h"

#include "ErpGenerator.h"
#include "SqliteSink.h"

#include <memory>
#include <random>

namespace talus::erp::test {

namespace {

std::unique_ptr<TempDir> demoDir;
std::string demoFile;

} // namespace

std::string testRolePassword()
{
    // Drawn once per process, so the database and the tests that set a role use the same password.
    static const std::string password = [] {
        std::random_device device;
        return "teste-" + std::to_string(device()) + "-papel";
    }();
    return password;
}

void DemoDatabase::SetUpTestSuite()
{
    if (demoDir)
        return;
    demoDir = std::make_unique<TempDir>();
    demoFile = demoDir->path("erp_small.db").string();
    GeneratorOptions options = *scaleOptions("small");
    options.rolePassword = testRolePassword();
    SqliteSink sink(demoFile);
    ErpGenerator(options, sink).run();
}

void DemoDatabase::TearDownTestSuite()
{
    // Kept for the other suites of this program; removed at exit.
}

const std::string& DemoDatabase::file()
{
    return demoFile;
}

std::string DemoDatabase::copy(const TempDir& dir, const std::string& name)
{
    const std::string target = dir.path(name).string();
    // copy_file throws if the target exists, so a name can be used once per directory.
    std::filesystem::copy_file(demoFile, target);
    return target;
}

} // namespace talus::erp::test
