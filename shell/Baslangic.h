#pragma once

// The program block of the main program: creates the windows the start-up
// uses before the login, in the start-up's order (the main window first: its
// creation prepares the values, folders and services the others use), runs
// the start-up and the message loop, and removes the windows again.
//
//   int main(int argc, char** argv) { QApplication app(argc, argv); ...; return Baslangic::Calistir(); }
//
// Other windows are made on first use.

namespace Baslangic {

// Lets every subsystem register its menu commands and services.
void AltSistemleriKur();

// Creates the start-up's windows (those not created yet).
void PencereleriOlustur();
// Deletes them and the windows made on first use, the main window last (it
// owns the services and the connection).
void PencereleriKaldir();
// Registers the subsystems, creates, starts up, runs the message loop unless the start-up ended the
// program, removes; returns the exit code.
int Calistir();

}  // namespace Baslangic
