// decode_bench PICTURES_DIR [RUNS]
//
// Decodes each screen picture with the program's TJPEGImage and with
// libjpeg-turbo's own djpeg on the same stream, in one run, and prints the
// median and fastest times and their ratios. djpeg runs as a process of its
// own, so its start-up (measured as "djpeg -version") is taken off its time;
// what is left is its decoding and the writing of the pixels to /dev/null.
// Finally it reports this process's resident memory before and after it
// decodes all four pictures and keeps them, as the main window does once
// the user has seen every picture.
#include "core/TJPEGImage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <cstdio>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Median and fastest of a set of timings; the fastest is the least
// disturbed by whatever else the machine is doing.
struct Timing { double median, fastest; };

Timing summary(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front()};
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs a command to its end and returns the wall time it took.
double runCommand(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double elapsed = millisecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return elapsed;
}

// The stream's bytes as the picture shares them, not copied.
SharedBytes shared(const QByteArray& stream)
{
    auto owner = std::make_shared<const QByteArray>(stream);
    const ByteView view(reinterpret_cast<const std::uint8_t*>(owner->constData()),
                        std::size_t(owner->size()));
    return {std::move(owner), view};
}

Timing ourDecode(const QByteArray& stream, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        const auto picture = TJPEGImage::FromStream(shared(stream));
        picture->Bitmap();
        times.push_back(millisecondsSince(start));
    }
    return summary(times);
}

Timing djpegDecode(const QString& path, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(runCommand({"djpeg", "-ppm", "-outfile", "/dev/null",
                                    path.toStdString()}));
    return summary(times);
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident size now, from /proc.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: decode_bench PICTURES_DIR [RUNS]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 101;
    const long residentBefore = residentKilobytes();

    std::vector<double> startUp;
    for (int i = 0; i < runs; ++i)
        startUp.push_back(runCommand({"djpeg", "-version"}));
    const Timing djpegStartUp = summary(startUp);
    std::printf("%d runs each; times in ms as median / fastest\n", runs);
    std::printf("djpeg start-up (djpeg -version): %.3f / %.3f\n\n", djpegStartUp.median,
                djpegStartUp.fastest);
    std::printf("%-9s %6s %15s %15s %15s %11s\n", "picture", "bytes", "TJPEGImage", "djpeg",
                "djpeg - start", "ratio");

    std::vector<std::unique_ptr<TJPEGImage>> shown;
    for (const char* name : {"greeting", "choice", "naming", "reveal"}) {
        const QString path = dir.filePath(QString::fromLatin1(name) + ".jpg");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray stream = file.readAll();
        // Interleaved, so that both see the same state of the machine.
        const Timing ours = ourDecode(stream, runs);
        const Timing theirs = djpegDecode(path, runs);
        const Timing decoding{theirs.median - djpegStartUp.median,
                              theirs.fastest - djpegStartUp.fastest};
        std::printf("%-9s %6lld %7.3f / %5.3f %7.3f / %5.3f %7.3f / %5.3f %5.2f / %4.2f\n", name,
                    static_cast<long long>(stream.size()), ours.median, ours.fastest,
                    theirs.median, theirs.fastest, decoding.median, decoding.fastest,
                    ours.median / decoding.median, ours.fastest / decoding.fastest);
        shown.push_back(TJPEGImage::FromStream(shared(stream)));
        shown.back()->Bitmap();
    }
    std::printf("\nresident memory: %ld kB before decoding, %ld kB with all four pictures kept"
                " (peak %ld kB)\n",
                residentBefore, residentKilobytes(), peakKilobytes());
    return 0;
}
