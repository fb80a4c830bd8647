#pragma once

class FormRegistry;
struct FormServices;

// Adds every form of the program to the registry; each is created with the
// services when it is loaded.
void addForms(FormRegistry& forms, FormServices& services);
