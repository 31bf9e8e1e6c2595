// Start-up load of the built-in glossary and its matcher (and what the full check of the image
// would add to it), term matching on typical source lines, and fuzzy lookups over the whole
// glossary.
#include "common/glossary/aca.h"
#include "common/glossary/builtin_image.h"
#include "common/glossary/fuzzy.h"
#include "common/glossary/image.h"
#include "common/glossary/terms.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace qm::glossary;

namespace {

// Typical lines of mod language files, about 60 characters each.
const QStringList LINES = {
    "Hold SHIFT for more info about the Spruce Picket Fence here",
    "Right-click with an Iron Ingot to upgrade the Copper Chest.",
    "Smelts ores twice as fast as a regular furnace, uses fuel.",
    "§7Stores up to %s RF of energy and can be charged in a slot",
    "The Ender Pearl teleports you to where it lands, taking 5 dmg",
    "Generates power from lava and water when placed next to it",
    "Crafting Table: Shift-click to move all items to inventory",
    "Diamond Pickaxe mines Obsidian faster with Efficiency enchant",
    "Place a Redstone Torch beside the block to power the machine",
    "%1$s was slain by %2$s using a Netherite Sword of Sharpness",
    "Grows crops in a 9x9 area around it when supplied with water",
    "A Mysterious Portal to the Twilight Forest dimension awaits",
    "Fluid Tank capacity: %s mB, connect pipes to any side to fill",
    "Click to toggle the redstone mode: always on, high or low",
    "Wooden Gear is used as a crafting component for machines",
    "Soul Sand slows down mobs that walk on it and grows Nether Wart",
    "Oak Log, Birch Log and Spruce Log can all be turned to planks",
    "Enchanted Golden Apple gives Regeneration II and Absorption",
    "Tier 3 Solar Panel produces 64 FE/t in direct sunlight only",
    "The Quest Book lists every chapter and the rewards you claim",
};

// A hundred mixed search terms: names, phrases, single letters, case changes, typos,
// placeholders, long texts and a Chinese word.
const QStringList TERMS_TO_FIND = {
    "Iron", "Iron Ingot", "iron ingot", "IRON INGOT", "Copper", "Copper Ore", "Gold Nugget", "Diamond",
    "Diamond Sword", "Netherite Pickaxe", "Redstone", "Redstone Dust", "Redstone Torch", "Ender Pearl",
    "Eye of Ender", "Blaze Rod", "Obsidian", "Spruce Fence", "Spruce Picket Fence", "Oak Planks",
    "Birch Log", "Crafting Table", "Furnace", "Blast Furnace", "Chest", "Ender Chest", "Hopper",
    "Water Bucket", "Lava Bucket", "Fluid Tank", "Energy Cell", "Solar Panel", "Wind Turbine",
    "Machine Frame", "Wrench", "Hammer", "Drill", "Chainsaw", "Jetpack", "Backpack", "a", "Z", "%",
    "x", "ab", "Ok", "Hold SHIFT for more info.", "Hold Shift for more information", "For mod: %s",
    "%s was slain by %s", "Right-click to open", "Shift-click to place", "Energy: %s / %s RF",
    "Fluid: %s mB", "Speed", "Efficiency", "Fortune", "Silk Touch", "Unbreaking", "Mending",
    "Sharpness", "Protection", "Regeneration", "Absorption", "Strength", "Wither", "Nether Star",
    "Beacon", "Anvil", "Enchanting Table", "Bookshelf", "Lectern", "Quest Book", "Chapter",
    "Reward", "Task", "Diamnod", "Cooper Ingot", "Redstnoe Torch", "Irn Golem", "Spruse Fence",
    "Twilight Forest", "Mysterious Portal", "Soul Sand", "Nether Wart", "Golden Apple",
    "Enchanted Golden Apple", "Wooden Gear", "Stone Gear", "Iron Gear", "Gold Gear",
    "Tier 1", "Tier 3 Solar Panel",
    "This machine converts items into energy when it is supplied with a steady flow of fuel",
    "Stores energy", "Displays the amount of energy stored in the connected block", "橙色",
    "Orange", "orange", "Normal",
};

// Times a private copy of the glossary and its matcher on every iteration, apart from the
// process-wide pair behind TERMS() and global_aca(), so repeated runs keep paying the full
// construction cost.
void BM_GlossaryLoad(benchmark::State &state)
{
    for (auto _ : state) {
        // The matcher is built from these terms, so they are declared first and, by reverse
        // destruction order, outlive it. Both are destroyed at the end of the iteration, which
        // puts their teardown inside the measured time too.
        const Terms terms(Image::open_builtin(builtin_image()));
        const ACA aca(terms);
        // Using a value read from the finished matcher keeps the compiler from discarding the
        // construction as unused work.
        benchmark::DoNotOptimize(aca.key_count());
    }
}

// What every start-up paid before: the same with every offset and link of the image walked.
void BM_GlossaryLoadFullCheck(benchmark::State &state)
{
    for (auto _ : state) {
        // Only the way the image is opened differs from BM_GlossaryLoad. Keep the two bodies
        // otherwise identical, because the gap between their times is read as the price of the
        // full check.
        const Terms terms(Image::open_static(builtin_image()));
        const ACA aca(terms);
        benchmark::DoNotOptimize(aca.key_count());
    }
}

// Resident memory of this process in KiB, taken from Linux's /proc, or -1 when the file can't be
// opened or has no such line.
long rss_kib()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The label is 6 characters long, so "VmRSS:   20480 kB" becomes "20480 kB" after mid and
    // trimmed, and the part before the first space gives 20480.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// The start-up steps themselves, once per process (the first touch of the image included).
void BM_StartupFirstLoad(benchmark::State &state)
{
    for (auto _ : state) {
        // Read before anything touches the glossary, since the growth reported below is measured
        // from this point.
        const long before = rss_kib();
        TERMS();
        init_global_aca();
        state.counters["rss_MiB"] = double(rss_kib()) / 1024.0;
        // A difference in KiB turned into MiB: from 10240 before to 20480 after, the counter shows
        // 10. If neither reading is available, both are -1 and the growth comes out as 0.
        state.counters["rss_added_MiB"] = double(rss_kib() - before) / 1024.0;
    }
}

void BM_FindTypicalLine(benchmark::State &state)
{
    // Fetched ahead of the loop, so whatever the first access costs stays out of the matching
    // time.
    const ACA &aca = global_aca();
    // Summed over all lines and iterations and consumed once after the loop, so the searches have
    // a visible result without a barrier around each one.
    std::size_t hits = 0;
    for (auto _ : state)
        for (const QString &line : LINES)
            hits += aca.find(line).size();
    benchmark::DoNotOptimize(hits);
    // The rate flag multiplies the line count by the iterations and divides by the elapsed time;
    // the invert flag turns lines per second into seconds per line. With 20 lines, an iteration of
    // 40 µs shows as 2 µs.
    state.counters["per_line"] = benchmark::Counter(double(LINES.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

// One iteration looks up the whole term list, so the reported time is for the full batch and
// per_query gives the average of a single lookup.
void BM_FuzzyQuery(benchmark::State &state)
{
    const Terms &terms = TERMS();
    std::size_t found = 0;
    for (auto _ : state)
        for (const QString &term : TERMS_TO_FIND)
            found += find_similar_terms(term, terms).size();
    benchmark::DoNotOptimize(found);
    state.counters["per_query"] = benchmark::Counter(double(TERMS_TO_FIND.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}

} // namespace

// Registered first because benchmarks run in registration order by default, and the later ones use
// the shared glossary and matcher. A single iteration is forced since a second pass would no
// longer measure a first load.
BENCHMARK(BM_StartupFirstLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlossaryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlossaryLoadFullCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FuzzyQuery)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
