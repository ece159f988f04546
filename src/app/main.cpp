/*
 * Hands the process arguments to runApplication and returns its result as exit status.
 */
#include "app/Unit1.h"
#include "app/Application.h"

int main(int argc, char *argv[])
{
    return kelvano::runApplication(argc, argv);
}
