#include "store/FbClient.h"
#include "ui/Application.h"
#include "ui/Main.h"
#include "ui/QtDialog.h"

int main(int argc, char** argv)
{
    int rc = 0;
    {
        ui::Application app(argc, argv);
        ui::TfrmMain window;
        ui::QtDialog dialog(&window);
        store::setDialog(&dialog);
        window.show();
        rc = app.exec();
        store::setDialog(nullptr);
    }
    store::shutdownFirebird();
    return rc;
}
