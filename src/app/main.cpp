/*
 * Hands the command line to startUp and returns its exit code.
 */
#include "app_start.h"

int main(int argc, char** argv) { return qingwu::app::startUp(argc, argv); }
