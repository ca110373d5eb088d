/*
 * Hands the arguments to `RunApplication` and returns its result as the exit code.
 */
#include "app/Application.h"

int main(int argc, char** argv)
{
    return palomir::RunApplication(argc, argv);
}
