// The configurator's one application object; the class library's entry point runs it.
#include "KorinApp/KorinAppApp.h"

CKorinAppApp theApp;
