#pragma once
// Stands for the application's header.
