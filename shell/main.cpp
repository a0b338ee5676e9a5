/*
 * Runs the event loop, unless InitInstance ends the program first.
 */
#include "shell/VarnelApp.h"

int main(int argc, char** argv) {
    CVarnelApp application(argc, argv);
    if (!application.InitInstance())
        return 0;
    return CVarnelApp::exec();
}
