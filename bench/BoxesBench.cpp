// What a user waits for when a box meets a huge text, against the toolkit's plain
// widgets in the same run, so that the load of a shared machine falls on both:
//
//   paste   10 MB pasted with Ctrl+V into an empty edit box without MaxLength,
//           until the box has painted, against a plain QLineEdit (which keeps
//           its first 32767 units);
//           and into a box with MaxLength 32767, which counts characters;
//   key     one digit typed into a full box, until it has painted;
//   message the error box for the message of a full box (32767 digits) and for a
//           1 MB message, from its making until it has painted, against a plain
//           QMessageBox with the same text.
//
// Each is timed by turns, ours and the peer's, ROUNDS times (default 7), on the
// offscreen platform; it prints the medians, the ratio ours/peer and whether the
// goal is met (at most GOAL times the peer, default 2), and ends with exit code 1
// when one is missed:
//
//   QT_QPA_PLATFORM=offscreen build/bench/boxes_bench [ROUNDS]

#include "Edit.h"
#include "ErrorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 2.0;

// What one round measures: ready() makes what is needed and is not timed; then
// timed() runs, and its time in milliseconds is kept.
struct Measured {
    std::function<void()> ready;
    std::function<void()> timed;
};

double Milliseconds(const Measured& measured)
{
    measured.ready();
    QElapsedTimer clock;
    clock.start();
    measured.timed();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A line edit in a window of its own, shown, with the focus.
struct Window {
    Window()
    {
        window.resize(300, 60);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "the window was not shown\n");
    }
    QWidget window;
};

void PaintNow(QWidget* widget)
{
    widget->repaint();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    const QString tenMegabytes(10'000'000, '7');
    const QString oneMegabyte = "'" + QString(1'000'000, '7') + "' is not a valid floating point value.";
    const QString fullBoxMessage = "'" + QString(32767, '7') + "' is not a valid floating point value.";

    Window ours;
    auto* edit = new TEdit(&ours.window);
    edit->Handle()->resize(280, 24);
    edit->Handle()->show();
    auto* limited = new TEdit(&ours.window);
    limited->SetMaxLength(32767);
    limited->Handle()->setGeometry(0, 30, 280, 24);
    limited->Handle()->show();
    Window peer;
    auto* line = new QLineEdit(&peer.window);
    line->resize(280, 24);
    line->show();

    // Pastes into an empty box, then types into the full one.
    const auto paste = [&](QLineEdit* box, QWidget* window) {
        return Measured{[=] {
                            window->activateWindow();
                            box->setFocus();
                            box->clear();
                            QApplication::clipboard()->setText(tenMegabytes);
                        },
                        [=] {
                            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                            PaintNow(box);
                        }};
    };
    const auto key = [&](QLineEdit* box, QWidget* window) {
        return Measured{[=] {
                            window->activateWindow();
                            box->setFocus();
                            box->setText(QString(32766, '7'));
                            box->end(false);
                            PaintNow(box);
                        },
                        [=] {
                            QTest::keyClick(box, Qt::Key_8);
                            PaintNow(box);
                        }};
    };
    const auto errorBox = [](const QString& message) {
        return Measured{[] {}, [=] {
                            ErrorBox box("tempconv", message, nullptr);
                            box.show();
                            PaintNow(&box);
                        }};
    };
    const auto messageBox = [](const QString& message) {
        return Measured{[] {}, [=] {
                            QMessageBox box(QMessageBox::Critical, "tempconv", message, QMessageBox::Ok);
                            box.show();
                            PaintNow(&box);
                        }};
    };

    struct Pair {
        const char* name;
        Measured ours;
        Measured peer;
    };
    const Pair pairs[] = {
        {"paste 10 MB", paste(edit->Handle(), &ours.window), paste(line, &peer.window)},
        {"paste, MaxLength", paste(limited->Handle(), &ours.window), paste(line, &peer.window)},
        {"key in a full box", key(edit->Handle(), &ours.window), key(line, &peer.window)},
        {"message of a full box", errorBox(fullBoxMessage), messageBox(fullBoxMessage)},
        {"message of 1 MB", errorBox(oneMegabyte), messageBox(oneMegabyte)},
    };

    std::printf("%-20s %12s %12s %7s  verdict\n", "case", "ours (ms)", "peer (ms)", "ratio");
    bool met = true;
    for (const Pair& pair : pairs) {
        std::vector<double> oursTimes;
        std::vector<double> peerTimes;
        for (int round = 0; round < rounds; ++round) {
            oursTimes.push_back(Milliseconds(pair.ours));
            peerTimes.push_back(Milliseconds(pair.peer));
        }
        const double ratio = Median(oursTimes) / Median(peerTimes);
        const bool goal = ratio <= kGoal;
        met = met && goal;
        std::printf("%-20s %12.1f %12.1f %7.2f  %s\n", pair.name, Median(oursTimes), Median(peerTimes), ratio,
                    goal ? "met" : "missed");
    }
    return met ? 0 : 1;
}
