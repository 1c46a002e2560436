#include "artefacts.h"
#include "velmarin_run.h"

#include <gtest/gtest.h>
#include <iostream>

TEST(Calibrate, Pictures)
{
    Desktop desktop;
    VelmarinRun run(desktop);
    run.MainWindow();
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting));
    for (Layer l : {Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal})
        std::cout << NameOf(l) << " " << Pictures::Committed().Distance(run.Client(), l) << "\n";
    for (Layer a : {Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal})
        for (Layer b : {Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal})
            std::cout << NameOf(a) << "-" << NameOf(b) << " " << Pictures::Committed().Distance(Pictures::Committed().Of(a), b) << "\n";
    QImage bg = Pictures::Committed().Of(Layer::Greeting);
    QImage c = run.Client();
    std::cout << "client " << c.width() << "x" << c.height() << "\n";
    QRect box = DifferenceBox(c.copy(0,0,720,540), bg, 40);
    std::cout << "box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height() << "\n";
    std::cout << std::hex << c.pixel(720, 10) << " " << c.pixel(10, 540) << "\n";
    KeepScreenshot(desktop, "greeting");
}
