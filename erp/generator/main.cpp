// talus_erp_gen: builds the demo ERP database.
#include "ErpGenerator.h"
#include "PgSink.h"
#include "SqliteSink.h"
#include "platform/numbers/NumberText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numbers = talus::numbers;

namespace {

const char usage[] =
    "usage: talus_erp_gen (--out FILE [--replace] | --pg CONNINFO) [--scale small|large]\n"
    "                     [--seed N] [--role-password P] [--companies N] [--accounts N]\n"
    "                     [--days N] [--movements-per-day N] [--start YYYY-MM-DD]\n"
    "\n"
    "Builds the demo ERP database as a new SQLite file (an existing FILE is left alone unless\n"
    "--replace is given), or loads it into a PostgreSQL database\n"
    "that does not hold it yet (CONNINFO: a libpq URL or key=value string without password;\n"
    "the password comes from PGPASSWORD or the password file). The same seed and scale give\n"
    "the same data. The password of the role TALUS_USER comes from --role-password or, better (a\n"
    "command line is visible to other users), from the environment variable\n"
    "TALUS_ROLE_PASSWORD; only a salted hash of it is stored. Without one the role cannot be\n"
    "enabled.\n";

// The range is checked on the wide value, before the cast, so nothing is cut off as long as low
// and high fit an int. With the limits of --days, "3660" passes and "3661" throws.
int parseInt(std::string_view option, const std::string& text, long long low, long long high)
{
    const std::optional<long long> value = numbers::toInteger(text);
    if (!value || *value < low || *value > high)
        throw std::invalid_argument(std::string(option) + ": not a number in range: " + text);
    return static_cast<int>(*value);
}

// Text left-aligned in `width` characters, or right-aligned with a negative width.
std::string padded(std::string text, int width)
{
    // The sign of the width picks the side: padded("abc", 5) gives "abc" and two spaces,
    // padded("abc", -5) two spaces and "abc". Longer text comes back uncut, and the width counts
    // bytes.
    const std::size_t size = static_cast<std::size_t>(width < 0 ? -width : width);
    if (text.size() < size)
        text.insert(width < 0 ? 0 : text.size(), size - text.size(), ' ');
    return text;
}

} // namespace

// Works in stages: read the arguments, check and merge them, build through one of the two sinks,
// then print a report. Returns 0 on success or help, 2 with the usage text for a
// std::invalid_argument, and 1 for other standard exceptions.
int main(int argc, char** argv)
{
    using namespace talus::erp;
    try {
        std::string out;
        std::string pg;
        // Dereferenced without a check, so scaleOptions() must keep knowing the name "small".
        GeneratorOptions options = *scaleOptions("small");
        // Held apart from options, and optional, so that the merge after the loop can tell a value
        // that was given from one that was not.
        std::optional<int> companies, accounts, days, perDay;
        std::optional<Date> start;
        std::optional<std::uint64_t> seed;
        std::optional<std::string> password;
        bool replace = false;
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            // Help wins over whatever follows it, but an invalid option earlier on the line has
            // already thrown.
            if (arg == "--help" || arg == "-h") {
                std::cout << usage;
                return 0;
            }
            if (arg == "--replace") {
                replace = true;
                continue;
            }
            // From here on each option takes a value. The check precedes the name test, so an
            // unknown option at the end of the line is reported as lacking its value.
            if (i + 1 >= argc)
                throw std::invalid_argument(std::string(arg) + ": value missing");
            // Takes the next argument whatever it looks like and moves i past it. When an option
            // is repeated, the last value counts.
            const std::string value = argv[++i];
            if (arg == "--out") {
                out = value;
            } else if (arg == "--pg") {
                pg = value;
            } else if (arg == "--scale") {
                const auto scale = scaleOptions(value);
                if (!scale)
                    throw std::invalid_argument("--scale: small or large, not " + value);
                // Replaces the whole struct, which is why the single settings are not written into
                // it during the loop: in "--days 10 --scale large" the 10 would be lost.
                options = *scale;
            } else if (arg == "--seed") {
                const std::optional<unsigned long long> n = numbers::toUnsigned(value);
                if (!n)
                    throw std::invalid_argument("--seed: not a number: " + value);
                seed = *n;
            } else if (arg == "--role-password") {
                password = value;
            } else if (arg == "--companies") {
                companies = parseInt(arg, value, 1, 999);
            } else if (arg == "--accounts") {
                accounts = parseInt(arg, value, 1, 100000);
            } else if (arg == "--days") {
                days = parseInt(arg, value, 1, 3660);
            } else if (arg == "--movements-per-day") {
                // Zero is allowed here, unlike for the other counts, which start at 1.
                perDay = parseInt(arg, value, 0, 1000000);
            } else if (arg == "--start") {
                start = Date::parse(value);
                if (!start)
                    throw std::invalid_argument("--start: not a date YYYY-MM-DD: " + value);
            } else {
                throw std::invalid_argument("unknown option " + std::string(arg));
            }
        }
        // The two sides are equal when both targets are given or both are missing, so this one
        // test rejects either case. An empty value counts as missing.
        if (out.empty() == pg.empty())
            throw std::invalid_argument("one of --out FILE and --pg CONNINFO is required");
        if (!pg.empty())
            PgSink::checkConninfo(pg);
        if (replace && out.empty())
            throw std::invalid_argument("--replace goes with --out FILE");
        // Whatever sits at FILE may be someone's data: it is replaced only when asked.
        if (std::error_code ignored; !out.empty() && !replace &&
                                     std::filesystem::symlink_status(out, ignored).type() !=
                                         std::filesystem::file_type::not_found)
            throw std::runtime_error(out + " exists; --replace replaces it");
        // Explicit options override the scale, whatever their order on the line.
        options.companies = companies.value_or(options.companies);
        options.accounts = accounts.value_or(options.accounts);
        options.days = days.value_or(options.days);
        options.movementsPerDay = perDay.value_or(options.movementsPerDay);
        options.start = start.value_or(options.start);
        options.seed = seed.value_or(options.seed);
        // The environment is read only when --role-password was not given; a variable set to
        // nothing counts as unset.
        if (!password) {
            if (const char* env = std::getenv("TALUS_ROLE_PASSWORD"); env && *env)
                password = env;
        }
        options.rolePassword = password;
        // Runs on the merged options and before a sink exists, so options it rejects leave the
        // file and the database untouched.
        validateOptions(options);

        // A steady clock, so that a change of the system time during a long build does not distort
        // the duration.
        const auto began = std::chrono::steady_clock::now();
        std::vector<std::pair<std::string, std::int64_t>> counts;
        // Each sink lives only within its branch: the counts are copied out for the report, and if
        // run() throws, the sink's destructor discards the unfinished load before the error is
        // printed.
        if (pg.empty()) {
            SqliteSink sink(out);
            ErpGenerator(options, sink).run();
            counts = sink.rowCounts();
        } else {
            PgSink sink(pg);
            ErpGenerator(options, sink).run();
            counts = sink.rowCounts();
        }
        // Taken after the sink is destroyed, so closing the database is part of the time.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

        std::cout << (pg.empty() ? out : std::string("PostgreSQL")) << ": "
                  << numbers::integer(options.companies) << " companies, "
                  << numbers::integer(options.accounts) << " accounts, "
                  << numbers::integer(options.days) << " days from " << options.start.iso()
                  << ", seed " << std::to_string(options.seed) << '\n';
        // Lists the tables in the order they were declared, names left-aligned in 30 characters
        // and counts right-aligned in 12.
        for (const auto& [table, rows] : counts)
            std::cout << "  " << padded(table, 30) << ' ' << padded(numbers::integer(rows), -12)
                      << " rows\n";
        std::cout << "role TALUS_USER: "
                  << (options.rolePassword ? "password hash stored"
                                           : "no password given, the role cannot be enabled")
                  << '\n';
        // Reads the size at the target path, which exists only once the sink has renamed its build
        // file. A MB here is 1024 * 1024 bytes, so 5242880 bytes print as 5.0.
        if (pg.empty())
            std::cout << "file size "
                      << numbers::fixed(static_cast<double>(std::filesystem::file_size(out)) /
                                            (1024.0 * 1024.0),
                                        1)
                      << " MB, ";
        std::cout << "built in " << numbers::fixed(seconds, 1) << " s" << std::endl;
        return 0;
    } catch (const std::invalid_argument& e) {
        // This handler has to stand before the general one: std::invalid_argument derives from
        // std::exception and would otherwise end there, with status 1 and no usage text.
        std::fprintf(stderr, "talus_erp_gen: %s\n\n%s", e.what(), usage);
        return 2;
    } catch (const std::exception& e) {
        // Failures while connecting, loading or renaming end here. The usage text is left out, as
        // it would not help with them.
        std::fprintf(stderr, "talus_erp_gen: %s\n", e.what());
        return 1;
    }
}
