#pragma once
// Stands for the player client's header.
