#include "tapplication.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    TApplication application(qapp);
    TForm1 form;
    Form1 = &form;
    form.show();
    const int code = application.Run();
    Form1 = nullptr;
    return code;
}
