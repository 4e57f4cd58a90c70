/*
 * Process entry point: hands the arguments to Game::Main and returns its exit code.
 */
#include "app/Game.h"

int main(int argc, char** argv) {
    return Game::Main(argc, argv);
}
